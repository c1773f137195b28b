/*
 * Checks the hub's daily reset and its play time counters. The day of the last reset is kept in
 * the PlayerPrefs key LocalData_Timer and the wall clock is virtual, so a test stores a day or
 * moves the clock, calls Initialize, sets callbacks and then drives Update by hand. The expected
 * dates rest on the test clock starting at 10:00 on 2026-01-05. A reset is seen through the
 * callbacks given to the timer and through the state it changes in GM.
 */
#include "hub/timer/global_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/timer/timer_test_support.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

using test::Day;

class GlobalTimerTest : public test::TimerTest {
protected:
    // Starts the timer and counts its daily resets.
    GlobalTimer& StartTimer() {
        GlobalTimer::Initialize();
        GlobalTimer& timer = GlobalTimer::GetInstance();
        // The reset runs in Update, not in Initialize, so a callback set here still sees the first
        // one.
        timer.resetTasks = [this] { ++resets_; };
        return timer;
    }
    int resets_ = 0;
};

TEST_F(GlobalTimerTest, AStartOnALaterDayResetsOnTheFirstFrameOnly) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        int resets;
    };
    for (const Case& c :
         {Case{"2026-01-04", 1}, Case{"2025-12-01", 1}, Case{"2026-01-05", 0}, Case{nullptr, 0}}) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "none");
        // Initialize leaves a running timer as it is, so each case needs a new engine for its
        // stored day to count.
        StartEngine(DefaultConfig());
        if (c.stored != nullptr) PlayerPrefs::SetString("LocalData_Timer", c.stored);
        // The counter belongs to the fixture and outlives the engine restart above.
        resets_ = 0;
        GlobalTimer& timer = StartTimer();
        // Today is stored before the first Update, so the timer has to remember by other means
        // that a reset is due. With nothing stored, today is written too, but no reset follows.
        EXPECT_EQ(PlayerPrefs::GetString("LocalData_Timer", ""), "2026-01-05");
        timer.Update();
        timer.Update();
        // However many days were missed, one reset makes up for them: 2025-12-01 is 35 days back
        // and still counts 1.
        EXPECT_EQ(resets_, c.resets);
    }
}

TEST_F(GlobalTimerTest, WhileRunningAResetComesEveryWholeDayAtTheTimeOfTheLastOne) {
    GlobalTimer& timer = StartTimer();  // first start ever: counts from now, 10:00
    // 86,399 s after 10:00 is 09:59:59 on the next day.
    engine().clock().Advance(24 * 3600 - 1);
    timer.Update();
    EXPECT_EQ(resets_, 0) << "midnight passed, but not a whole day";
    engine().clock().Advance(1);
    timer.Update();
    // Same instant again: the reset has moved the saved time on, so this call must add nothing.
    timer.Update();
    EXPECT_EQ(resets_, 1);
    // In memory the time of day is kept as well, while the stored string holds the date alone.
    EXPECT_EQ(timer.m_saveTimer, Day(2026, 1, 6, 10));
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Timer", ""), "2026-01-06");

    engine().clock().Advance(24 * 3600);
    timer.Update();
    EXPECT_EQ(resets_, 2);
}

TEST_F(GlobalTimerTest, TheDailyResetRunsItsStepsInOrder) {
    PlayerPrefs::SetString("LocalData_Timer", "2026-01-04");
    GM& gm = GM::GetInstance();
    // Leaves isFirstShare false, so that the reset has something to turn back.
    gm.ResetFirstShare(1);
    constexpr int kOnTrial = 2, kLocked = 1;
    // Skins are numbered from 1 here but GetSkinData is indexed from 0, so skin 2 is read back as
    // element 1.
    gm.SetSkinData(2, kOnTrial);
    gm.SetSkinFreeTime(2, Day(2025, 12, 30));  // a three-day trial, long over
    GlobalTimer::Initialize();
    GlobalTimer& timer = GlobalTimer::GetInstance();
    std::vector<std::string> steps;
    timer.resetTasks = [&] { steps.push_back("tasks"); };
    timer.RefreshHandle.Add([&] { steps.push_back("refresh"); });
    timer.runSerialDay = [&] { steps.push_back("sign-in"); };
    timer.checkBadges = [&] { steps.push_back("badges"); };
    timer.showLoginRewards = [&] {
        // The day is stored before any step runs.
        EXPECT_EQ(timer.m_saveTimer, Day(2026, 1, 5));
        // The skin trials and the day's share come last.
        EXPECT_EQ(gm.GetSkinData()[1], kOnTrial);
        EXPECT_FALSE(gm.isFirstShare());
        steps.push_back("sign-in dialog");
    };
    timer.Update();
    EXPECT_EQ(steps, (std::vector<std::string>{"tasks", "refresh", "sign-in", "badges",
                                               "sign-in dialog"}));
    EXPECT_EQ(gm.GetSkinData()[1], kLocked);
    EXPECT_TRUE(gm.isFirstShare());
}

TEST_F(GlobalTimerTest, AStepLeftUnsetIsSkipped) {
    PlayerPrefs::SetString("LocalData_Timer", "2026-01-04");
    GlobalTimer::Initialize();
    GlobalTimer& timer = GlobalTimer::GetInstance();
    int refreshed = 0;
    // The refresh comes after resetTasks, which is unset here, so a count of 1 shows that an empty
    // step does not end the reset.
    timer.RefreshHandle.Add([&] { ++refreshed; });
    timer.Update();
    EXPECT_EQ(refreshed, 1);
}

TEST_F(GlobalTimerTest, ASecondInitializeKeepsTheRunningTimer) {
    GlobalTimer& timer = StartTimer();
    timer.m_gameTotalTime = 12;
    GlobalTimer::Initialize();
    // The same address and an untouched play time show that the timer is neither replaced nor
    // cleared.
    EXPECT_EQ(&GlobalTimer::GetInstance(), &timer);
    EXPECT_EQ(timer.m_gameTotalTime, 12);
}

TEST_F(GlobalTimerTest, PlayTimeIsReportedOnceAndCountsMiniGamesOnlyWithASavedGame) {
    GlobalTimer& timer = StartTimer();
    engine().Step(0.5f);
    timer.Update();
    // The first 0.5 s ran before a game id was set and goes to the total only; the next 0.25 s
    // goes to both counters.
    GM::GetInstance().SetGameId(2);
    engine().Step(0.25f);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.m_gameTotalTime, 0.75f);
    EXPECT_FLOAT_EQ(timer.m_gameMiniTime, 0.25f);

    LogCapture log;
    timer.TrackTotalTime();
    timer.TrackMiniTime();
    // The first pair of calls set the counters to zero, and a zero counter logs nothing, so the
    // exact list below holds two lines.
    timer.TrackTotalTime();
    timer.TrackMiniTime();
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Total Time:0.75", "Mini Time:0.25"}));
    EXPECT_EQ(timer.m_gameTotalTime, 0);
    EXPECT_EQ(timer.m_gameMiniTime, 0);
}

TEST_F(GlobalTimerTest, TimeStampsCountFromEightOClockOnTheFirstDay) {
    // One day and one second after 08:00 on 1970-01-01: 86,400 + 1. The argument true asks for
    // seconds, false for milliseconds.
    engine().clock().Set({1970, 1, 2, 8, 0, 1});
    EXPECT_EQ(GlobalTimer::GetTimeStamp(true), 86401);
    EXPECT_EQ(GlobalTimer::GetTimeStamp(false), 86401000);
    const DateTime date{2026, 3, 4, 5, 6, 7};
    EXPECT_EQ(GlobalTimer::ConvertLongToDateTime(GlobalTimer::ConvertDateTimeToLong(date)), date);
    // This conversion counts from midnight instead, so 00:01 is 60; its values cannot be mixed
    // with those of GetTimeStamp.
    EXPECT_EQ(GlobalTimer::ConvertDateTimeToLong({1970, 1, 1, 0, 1, 0}), 60);
}

}  // namespace
}  // namespace pf::hub
