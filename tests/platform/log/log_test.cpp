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

}  // namespace
}  // namespace pf
