/*
 * Feeds Range headers for a 1000-byte file to PlanRanges and compares the kind of answer and the
 * merged, sorted list of inclusive byte ranges that comes back.
 */
#include "settings-server/byte_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pf::settings_server {
namespace {

using Answer = RangePlan::Answer;

TEST(PlanRanges, MergesOverlapsAndRefusesWhatCannotBeServed) {
    constexpr std::uint64_t kSize = 1000;
    // One range plus 15 repeats makes 16, the most this test expects to be accepted. All are the
    // same, so they merge into one.
    std::string sixteen = "bytes=0-999";
    for (int i = 1; i < 16; ++i) sixteen += ",0-999";
    // One range more turns the whole header down, although each of its ranges could be served
    // alone.
    const std::string seventeen = sixteen + ",0-0";
    struct Case {
        std::string header;
        Answer answer;
        std::vector<ByteRange> ranges;
    };
    // Ends past the file are cut to 999, and a suffix counts from the end: -950 means 50-999,
    // which together with 0-99 covers 0-999. Touching ranges merge too, as 0-99 and 100-199 do.
    const std::vector<Case> cases = {
        {"", Answer::Whole, {}},
        {"bytes=0-99", Answer::Partial, {{0, 99}}},
        {"bytes=900-", Answer::Partial, {{900, 999}}},
        {"bytes=-100", Answer::Partial, {{900, 999}}},
        {"bytes=-5000", Answer::Partial, {{0, 999}}},
        {"bytes=990-5000", Answer::Partial, {{990, 999}}},
        {"Bytes= 0-9 , 20-29", Answer::Partial, {{0, 9}, {20, 29}}},
        {"bytes=20-29,0-9", Answer::Partial, {{0, 9}, {20, 29}}},
        {"bytes=0-99,50-149", Answer::Partial, {{0, 149}}},
        {"bytes=0-99,100-199", Answer::Partial, {{0, 199}}},
        {"bytes=0-99,10-19,-950", Answer::Partial, {{0, 999}}},
        {sixteen, Answer::Partial, {{0, 999}}},
        {seventeen, Answer::Unsatisfiable, {}},
        {"bytes=1000-", Answer::Unsatisfiable, {}},
        {"bytes=-0", Answer::Unsatisfiable, {}},
        {"bytes=1000-1100,0-9", Answer::Partial, {{0, 9}}},
        // Not understood, so ignored: the whole file.
        {"bytes=5-2", Answer::Whole, {}},
        {"bytes=-", Answer::Whole, {}},
        {"bytes=a-b", Answer::Whole, {}},
        {"bytes=+1-2", Answer::Whole, {}},
        {"bytes=0-99999999999999999999999", Answer::Whole, {}},
        {"items=0-9", Answer::Whole, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.header.substr(0, 60));
        const RangePlan plan = PlanRanges(test.header, kSize);
        EXPECT_EQ(plan.answer, test.answer);
        EXPECT_EQ(plan.ranges, test.ranges);
    }
    // With no bytes at all, even a range that starts at 0 lies past the end.
    EXPECT_EQ(PlanRanges("bytes=0-9", 0).answer, Answer::Unsatisfiable) << "an empty file";
}

}  // namespace
}  // namespace pf::settings_server
