/*
 * Checks a counter label that rolls its number to a target over several frames, and FormatNumber,
 * which writes a number by a format string. SetStartNumber shows a value at once, setNum gives the
 * target, and the frames that follow move startNumber until the two are equal. The label's text is
 * checked at the start and at the end of a roll.
 */
#include "hub/ui/overlay_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "hub/ui/hub_ui_test_support.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

class OverlayNumberTest : public test::HubUiTest {
protected:
    OverlayNumber* MakeCounter(const std::string& format) {
        ui::Text* text = ui::AddLabel(canvas(), "txt_diamond", ui::Layout::Centre({300, 80}), "");
        return text->gameObject()->AddComponent<OverlayNumber>(
            [&](OverlayNumber& number) { number.m_formatString = format; });
    }
};

struct Roll {
    int from;
    int to;
    const char* format;
    const char* shownAtEnd;
};

TEST_F(OverlayNumberTest, RollsToTheTargetInAtMostThirtyFramesWithoutPassingIt) {
    // Rolls up, down and across zero, one shorter than the step limit, and both directions over
    // the whole int range. 5000 to 999 ends below a thousand, where no separator is due.
    const Roll rolls[] = {
        {0, 50, "{0}", "50"},
        {0, 1234, "{0:N0}", "1,234"},
        {100, 0, "{0}", "0"},
        {0, 1, "{0}", "1"},
        {40, -35, "{0}", "-35"},
        {5000, 999, "{0:N0}", "999"},
        {0, 1000, "{0:N0}", "1,000"},
        {INT_MIN, INT_MAX, "{0:N0}", "2,147,483,647"},
        {INT_MAX, INT_MIN, "{0}", "-2147483648"},
    };
    for (const Roll& roll : rolls) {
        SCOPED_TRACE(std::to_string(roll.from) + " -> " + std::to_string(roll.to));
        OverlayNumber* counter = MakeCounter(roll.format);
        auto* text = counter->gameObject()->GetComponent<ui::Text>();
        counter->SetStartNumber(roll.from);
        EXPECT_EQ(text->text(), counter->shownText());
        counter->setNum(roll.to);
        // Widened before subtracting: INT_MIN to INT_MAX is 4,294,967,295, which does not fit an
        // int.
        const long long distance = static_cast<long long>(roll.to) - roll.from;
        int frames = 0;
        long long shown = roll.from;
        // The bound allows one frame more than MAX_STEP, so a roll that is too slow leaves the
        // loop and fails the check on frames instead of hanging.
        while (counter->startNumber != roll.to && frames <= OverlayNumber::MAX_STEP) {
            Frame();
            ++frames;
            const long long now = counter->startNumber;
            // Every step goes toward the target and stays on this side of it.
            EXPECT_LE(std::llabs(roll.to - now), std::llabs(roll.to - shown));
            // Which side counts as "not past it" depends on the direction, hence the sign of the
            // distance.
            EXPECT_TRUE(distance > 0 ? now <= roll.to : now >= roll.to);
            shown = now;
        }
        EXPECT_LE(frames, OverlayNumber::MAX_STEP);
        EXPECT_EQ(counter->startNumber, roll.to);
        EXPECT_EQ(text->text(), roll.shownAtEnd);
        Frame();
        EXPECT_EQ(counter->startNumber, roll.to) << "it stays";
    }
}

TEST_F(OverlayNumberTest, BelowAThousandTheNumberIsPlainAndSetStartNumberShowsAtOnce) {
    OverlayNumber* counter = MakeCounter("{0:N0} gems");
    counter->SetStartNumber(999);
    // Below 1000 the whole format is left out, the word after the number included; from there on
    // it is used in full.
    EXPECT_EQ(counter->shownText(), "999");
    counter->SetStartNumber(12345);
    EXPECT_EQ(counter->shownText(), "12,345 gems");
    // No target was set, so this frame would show a roll toward an old one if SetStartNumber left
    // it in place.
    Frame();
    EXPECT_EQ(counter->shownText(), "12,345 gems");
}

TEST(FormatNumber, KnownFormatsAndAFallbackForTheRest) {
    // The format without a digit count gives two decimals, like N2. LLONG_MIN is here because its
    // absolute value does not fit a long long, so simply negating it would overflow. In the
    // fallback the text around the number is lost too: "gems" gives "1234".
    const struct {
        const char* format;
        long long value;
        const char* expected;
    } cases[] = {
        {"{0}", 1234567, "1234567"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", 123, "123"},
        {"{0:N0}", -1234, "-1,234"},
        {"{0:N0}", LLONG_MIN, "-9,223,372,036,854,775,808"},
        {"+{0:N0}", 1000, "+1,000"},
        {"{0:N2}", 1234, "1,234.00"},
        {"{0:N}", 1234, "1,234.00"},
        // Not understood: the plain number.
        {"{0:X4}", 1234, "1234"},
        {"{0:N999}", 1234, "1234"},
        {"{1}", 1234, "1234"},
        {"{0", 1234, "1234"},
        {"{0}{0}", 1234, "1234"},
        {"{{0}}", 1234, "1234"},
        {"", 1234, "1234"},
        {"gems", 1234, "1234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.format, c.value), c.expected) << c.format;
    }
}

}  // namespace
}  // namespace pf::hub
