/*
 * Pins down which texts ParseInt accepts as an integer and which give nullopt, first by spelling
 * and then by a range.
 */
#include "platform/core/parse_int.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace pf {
namespace {

TEST(ParseInt, OnlyAWholeDecimalIntegerReads) {
    struct Case {
        std::string_view text;
        std::optional<int> want;
    };
    // Nothing is trimmed or read in part: "3x" gives nullopt, not 3, and a leading plus is refused
    // although a minus is read.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},  // past int
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+3", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"3x", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(ParseInt, ARangeBoundsTheValueInclusively) {
    EXPECT_EQ(ParseInt("1", 1, 1000), 1);
    EXPECT_EQ(ParseInt("1000", 1, 1000), 1000);
    EXPECT_EQ(ParseInt("0", 1, 1000), std::nullopt);
    EXPECT_EQ(ParseInt("1001", 1, 1000), std::nullopt);
    // 4294967295 is 2^32 - 1, so the bounds and the result are wider than 32 signed bits.
    EXPECT_EQ(ParseInt("4294967295", 0, 4294967295LL), 4294967295LL) << "wider than int";
}

}  // namespace
}  // namespace pf
