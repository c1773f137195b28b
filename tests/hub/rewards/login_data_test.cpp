/*
 * Exercises the seven-day sign-in week as the calendar moves on. The stored week is seven
 * comma-separated numbers, where 1 marks a reward that waits and 2 one that was taken. The tests
 * set the day with GoToDay, then let RunSerialDay, the global timer or a new start advance the
 * week, and compare the count and the stored string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/rewards/rewards_test_support.h"
#include "hub/timer/global_timer.h"

namespace pf::hub::test {
namespace {

using LoginDataTest = RewardsTest;

struct SignInStep {
    int day;           // days after the install day
    bool claim;        // take the waiting reward after the week moved on
    int count;         // expected day of the week
    std::string days;  // expected stored week, before the claim
};

// The steps of one case share a store, so each starts from the week the previous one left.
struct SignInCase {
    const char* name;
    std::vector<SignInStep> steps;
};

// With day 1 taken, day 2 counts 2 and stores "2,1,0,0,0,0,0". Coming back on day 4 skips a day,
// so the count returns to 1 and the taken marks are cleared.
TEST_F(LoginDataTest, TheWeekMovesOnByCalendarDays) {
    const std::vector<SignInCase> cases = {
        {"next day, then the same day again",
         {{1, false, 1, "1,0,0,0,0,0,0"}, {1, false, 1, "1,0,0,0,0,0,0"}}},
        {"an untaken reward holds the week",
         {{1, false, 1, "1,0,0,0,0,0,0"}, {2, false, 1, "1,0,0,0,0,0,0"}}},
        {"a missed day starts the week again",
         {{1, true, 1, "1,0,0,0,0,0,0"},
          {2, true, 2, "2,1,0,0,0,0,0"},
          {4, false, 1, "1,0,0,0,0,0,0"}}},
        {"day 8 starts the week again",
         {{1, true, 1, "1,0,0,0,0,0,0"},
          {2, true, 2, "2,1,0,0,0,0,0"},
          {3, true, 3, "2,2,1,0,0,0,0"},
          {4, true, 4, "2,2,2,1,0,0,0"},
          {5, true, 5, "2,2,2,2,1,0,0"},
          {6, true, 6, "2,2,2,2,2,1,0"},
          {7, true, 7, "2,2,2,2,2,2,1"},
          {8, false, 1, "1,0,0,0,0,0,0"}}},
    };
    for (const SignInCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Engine, tables and GM are set up again for each case, so that no case continues the week
        // of another.
        StartEngine(DefaultConfig());
        FillTables();
        GM::GetInstance().Init();
        LoginData& login = LoginData::GetInstance();
        for (const SignInStep& step : c.steps) {
            SCOPED_TRACE(step.day);
            GoToDay(step.day);
            login.RunSerialDay();
            EXPECT_EQ(login.GetSerialLoginCount(), step.count);
            EXPECT_EQ(PlayerPrefs::GetString(LoginData::kSignDataKey), step.days);
            // Claiming comes after the checks and decides the next step: a reward left at 1 keeps
            // the week from moving on.
            if (step.claim) login.SetSignInData(login.WaitingDay(), LoginData::kDayTaken);
        }
    }
}

// The last login is the day before and the stored days are all taken, so neither a missed day nor
// a waiting reward explains the restart. The largest int also covers a count that could not be
// raised by one without overflow.
TEST_F(LoginDataTest, AStoredDayPastTheWeekStartsTheWeekAgain) {
    for (const int stored : {8, 2147483647}) {
        SCOPED_TRACE(stored);
        StartEngine(DefaultConfig());
        FillTables();
        GM::GetInstance().Init();
        PlayerPrefs::SetInt(LoginData::kSerialLoginKey, stored);
        PlayerPrefs::SetString(LoginData::kLastLoginKey, "2026-01-05");
        PlayerPrefs::SetString(LoginData::kSignDataKey, "2,2,2,2,2,2,2");
        GoToDay(1);
        LoginData& login = LoginData::GetInstance();
        login.RunSerialDay();
        EXPECT_EQ(login.GetSerialLoginCount(), 1);
        EXPECT_EQ(PlayerPrefs::GetString(LoginData::kSignDataKey), "1,0,0,0,0,0,0");
    }
}

TEST_F(LoginDataTest, StartingOnTheInstallDayShowsNothingAndTheNextDayOffersDayOne) {
    GlobalTimer::Initialize();
    int dialogs = 0;
    // The callback counts into a local variable, so it must not be called after this test has
    // ended.
    SetShowLoginRewards([&] { ++dialogs; });
    InitializeRewards();
    LoginData& login = LoginData::GetInstance();
    EXPECT_EQ(login.GetSerialLoginCount(), 0);
    EXPECT_EQ(login.WaitingDay(), 0);

    GoToDay(1, 11);
    // The timer's update notices the new day while the app runs: day 1 becomes available and the
    // dialog is requested once.
    GlobalTimer::GetInstance().Update();
    EXPECT_EQ(login.WaitingDay(), 1);
    EXPECT_EQ(PlayerPrefs::GetString(LoginData::kLastLoginKey), "2026-01-06");
    EXPECT_EQ(dialogs, 1);

    // A later start on a new day moves the week on at once (here: held by the untaken day 1).
    GoToDay(2);
    InitializeRewards();
    EXPECT_EQ(login.GetSerialLoginCount(), 1);
    EXPECT_EQ(login.WaitingDay(), 1);
}

// The unreadable "x", the empty field and the out-of-range 9 each read as 0, and the two missing
// days are filled with 0.
TEST_F(LoginDataTest, AnUnreadableWeekReadsAsNothingWaiting) {
    LoginData& login = LoginData::GetInstance();
    EXPECT_EQ(login.GetSignInData(), std::vector<int>(7, 0));  // nothing stored: "-1"
    PlayerPrefs::SetString(LoginData::kSignDataKey, "2,x,1,,9");
    EXPECT_EQ(login.GetSignInData(), (std::vector<int>{2, 0, 1, 0, 0, 0, 0}));
    login.SetSignInData(8, 1);  // no such day
    login.SetSignInData(2, 2);
    EXPECT_EQ(PlayerPrefs::GetString(LoginData::kSignDataKey), "2,2,1,0,0,0,0");
    // Days count from 1: the first entry equal to 1 is the third, so day 3 is waiting.
    EXPECT_EQ(login.WaitingDay(), 3);
}

}  // namespace
}  // namespace pf::hub::test
