/*
 * Checks the log through LogCapture, which collects lines while it is in scope. The tests cover
 * what a capture counts, finds and hands over, lines written from several threads, lines logged
 * before the first capture existed, and the escaping of outside text. The log is shared by the
 * whole process, so the test that depends on its starting state resets it first.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace pf {
namespace {

TEST(Log, CaptureSeesLinesOfEveryLevelAndTakeEmptiesIt) {
    LogCapture capture;
    Log::Info("started");
    Log::Warning("link refused");
    Log::Error("store damaged");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "refused"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "refused"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Take().size(), 3u);
    EXPECT_TRUE(capture.Take().empty());
}

TEST(Log, LinesFromWorkerThreadsAllArrive) {
    LogCapture capture;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 100; ++i) Log::Info("worker line");
        });
    }
    // Joined before counting, since the capture must have received 4 x 100 lines by then.
    for (auto& w : workers) w.join();
    EXPECT_EQ(capture.Count(LogLevel::Info), 400);
}

// Start-up logs before anyone can capture; a capture that asks still sees it, once, in order.
TEST(Log, ACaptureFromProcessStartSeesWhatCameBeforeTheFirstSink) {
    // Earlier tests may have attached captures already, so the log is put back to its state before
    // a first one.
    Log::Reset();
    Log::Error("store damaged, set aside");
    Log::Info("scene built");
    {
        // The plain capture must not use up the early lines: fromStart below still gets both, then
        // the live one, three in all.
        LogCapture plain;
        EXPECT_FALSE(plain.Contains("set aside")) << "an ordinary capture starts now";
    }
    LogCapture fromStart(LogCapture::Since::ProcessStart);
    Log::Info("first frame");
    const auto lines = fromStart.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "store damaged, set aside");
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "first frame");
    LogCapture second(LogCapture::Since::ProcessStart);
    EXPECT_FALSE(second.Contains("set aside")) << "handed over once";
}

// Outside text in a line can neither forge another line nor drive the terminal; printable text,
// UTF-8 included, is kept as it is.
TEST(Log, OutsideTextIsEscapedInEveryLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    // The split literals stop the 2 from being read as part of the hex escape, and the explicit
    // length 4 keeps the text after the NUL. The last two rows must come out unchanged.
    const Case cases[] = {
        {"a forged line", "ok\n[error] prefs: lost", "ok\\n[error] prefs: lost"},
        {"a carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"a colour escape", "\x1b[31mred", "\\x1b[31mred"},
        {"a terminal title", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"a raw 8-bit CSI",
         "\x9b"
         "2J",
         "\\x9b"
         "2J"},
        {"a C1 control in UTF-8",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b"
         "2J"},
        {"a lone 0xFF", "Response:\xff", "Response:\\xff"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"a cut sequence", "caf\xc3", "caf\\xc3"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"printable UTF-8", "Крепость 石头 ✓ \xf0\x9f\x8e\xb2 \xc2\xa0é",
         "Крепость 石头 ✓ \xf0\x9f\x8e\xb2 \xc2\xa0é"},
        {"JSON", R"({"a":"b\"c"})", R"({"a":"b\"c"})"},
    };
    LogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeLogText(c.text), c.logged) << c.name;
        // The second check goes through the log itself, so the line is escaped without the caller
        // asking; Take empties the capture for the next row.
        Log::Info("Response:" + c.text);
        EXPECT_EQ(capture.Take().at(0).text, "Response:" + c.logged) << c.name;
    }
}

}  // namespace
}  // namespace pf
