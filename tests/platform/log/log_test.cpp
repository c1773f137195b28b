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
    for (auto& w : workers) w.join();
    EXPECT_EQ(capture.Count(LogLevel::Info), 400);
}

// Start-up logs before anyone can capture; a capture that asks still sees it, once, in order.
TEST(Log, ACaptureFromProcessStartSeesWhatCameBeforeTheFirstSink) {
    Log::Reset();
    Log::Error("store damaged, set aside");
    Log::Info("scene built");
    {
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

}  // namespace
}  // namespace pf
