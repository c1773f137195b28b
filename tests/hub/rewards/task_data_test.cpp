/*
 * These tests drive the daily task store: stored text is parsed into four-number records, progress
 * is added to them, a met target is claimed once, and a day change puts them back to zero. In a
 * record the second number is the progress, the third the task id and the last the status, which
 * goes from -1 (running) through -2 (target met) to -3 (claimed). The tests check both the store
 * and the PlayerPrefs text. The targets come from the fixture: 3 for 100101, 7 for 100103 and 2
 * for 100105.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hub/rewards/rewards_test_support.h"
#include "hub/state/global_event_handle.h"
#include "hub/timer/global_timer.h"

namespace pf::hub::test {
namespace {

using TaskDataTest = RewardsTest;

TEST(LocalDataTest, ReadsFourWholeNumbersAndAnythingElseAsZeros) {
    EXPECT_EQ(LocalData::Parse("-1,5,100101,-2"), (LocalData{-1, 5, 100101, -2}));
    EXPECT_EQ(LocalData::Parse((LocalData{3, -7, 201, -3}).ToString()),
              (LocalData{3, -7, 201, -3}));
    // A damaged text is rejected whole, so no field keeps a number that did parse. The list covers
    // wrong counts, empty items, a leading space, trailing letters and a number too large for an
    // int.
    for (const char* damaged : {"nil", "", "1,2,3", "1,2,3,4,5", "a,b,c,d", "1,2,3,4x", "1,,3,4",
                                "1,2,3,99999999999", "1,2,3,", ",1,2,3", " 1,2,3,4"}) {
        EXPECT_EQ(LocalData::Parse(damaged), LocalData{}) << damaged;
    }
}

TEST_F(TaskDataTest, ReadingStoresARunningRecordForEachTaskAndReplacesDamagedOnes) {
    // These must be stored before Initialize, which reads them. The first is well formed and keeps
    // its progress of 4, while the second has three items and is replaced by a fresh record in
    // PlayerPrefs too.
    PlayerPrefs::SetString("LocalData_Task_100103", "-1,4,100103,-1");
    PlayerPrefs::SetString("LocalData_Task_100105", "-1,x,100105");
    TaskData::Initialize();
    const TaskData& tasks = TaskData::GetInstance();
    EXPECT_EQ(tasks.Get(100101), (LocalData{-1, 0, 100101, -1}));
    EXPECT_EQ(tasks.Get(100103), (LocalData{-1, 4, 100103, -1}));
    EXPECT_EQ(tasks.Get(100105), (LocalData{-1, 0, 100105, -1}));
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Task_100105"), "-1,0,100105,-1");
    EXPECT_EQ(tasks.Get(100102), LocalData{});  // not in the table
    std::vector<std::string> order;
    for (const auto& [id, data] : tasks.records()) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"100101", "100103", "100105"}));
}

TEST_F(TaskDataTest, MergeAddsSetReplacesAndAMetTargetStaysMet) {
    TaskData::Initialize();
    TaskData& tasks = TaskData::GetInstance();
    std::vector<int> refreshed;
    Subscription listening(GlobalEventHandle::OnRefreshTaskHandle,
                           [&](int id) { refreshed.push_back(id); });

    tasks.Add(100101, 1, true);
    tasks.Add(100101, 1, true);
    EXPECT_EQ(tasks.Get(100101).value, 2);
    EXPECT_FALSE(tasks.isFinised(100101));
    tasks.Add(100101, 1, true);
    EXPECT_EQ(tasks.Get(100101), (LocalData{-1, 3, 100101, -2}));
    tasks.Add(100101, 1, true);  // counting goes on past the target
    EXPECT_EQ(tasks.Get(100101).value, 4);

    // With false the value is set, not added: 9 meets the target of 7, then 2 replaces it. The
    // status stays -2 although 2 is below the target.
    tasks.Add(100103, 9, false);
    tasks.Add(100103, 2, false);
    EXPECT_EQ(tasks.Get(100103), (LocalData{-1, 2, 100103, -2}));
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Task_100103"), "-1,2,100103,-2");

    tasks.Add(100104, 5, true);  // not in the table: ignored
    // Each task has one entry more than its calls, four calls giving five and two giving three,
    // and each met its target once.
    EXPECT_EQ(refreshed,
              (std::vector<int>{100101, 100101, 100101, 100101, 100101, 100103, 100103, 100103}));
}

TEST_F(TaskDataTest, ProgressOnAStoredRecordAtTheIntRangesEndStopsThere) {
    // Adding 1 to the largest int would overflow. The value stays where it is, and because it lies
    // above the target of 3 the status still becomes -2.
    PlayerPrefs::SetString("LocalData_Task_100101", "-1,2147483647,100101,-1");
    TaskData::Initialize();
    TaskData& tasks = TaskData::GetInstance();
    tasks.Add(100101, 1, true);
    EXPECT_EQ(tasks.Get(100101), (LocalData{-1, 2147483647, 100101, -2}));
}

TEST_F(TaskDataTest, AClaimPaysOnceAndOnlyForAMetTarget) {
    TaskData::Initialize();
    TaskData& tasks = TaskData::GetInstance();
    EXPECT_FALSE(tasks.Finish(100101));
    tasks.Add(100101, 3, true);
    EXPECT_TRUE(tasks.Finish(100101));
    EXPECT_FALSE(tasks.Finish(100101));
    EXPECT_EQ(tasks.Get(100101).status, -3);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Task_100101"), "-1,3,100101,-3");

    // A set value that fell below a met target still claims the reward the row offered.
    tasks.Add(100103, 7, false);
    tasks.Add(100103, 1, false);
    EXPECT_TRUE(tasks.Finish(100103));
    EXPECT_FALSE(tasks.Finish(999));
}

TEST_F(TaskDataTest, ProgressRaisedThroughTheEventHubCountsForTheWholeRun) {
    GlobalEventHandle::EmitAddTaskHandle(100105, 1, true);  // no store yet: not kept
    InitializeRewards();
    GlobalEventHandle::EmitAddTaskHandle(100105, 1, true);
    InitializeRewards();  // entering the hub again listens once, not twice
    GlobalEventHandle::EmitAddTaskHandle(100105, 1, true);
    // Only the last two raises count, which gives exactly the target of 2. Keeping the first
    // raise, or listening twice after the second InitializeRewards, would give 3.
    EXPECT_EQ(TaskData::GetInstance().Get(100105), (LocalData{-1, 2, 100105, -2}));
}

TEST_F(TaskDataTest, TheDayChangePutsEveryTaskBackToZeroClaimedOrNot) {
    GlobalTimer::Initialize();
    InitializeRewards();
    TaskData& tasks = TaskData::GetInstance();
    // The three tasks enter the day change in different states: claimed, met but unclaimed, and
    // still running at 1 of 2.
    tasks.Add(100101, 3, true);
    tasks.Finish(100101);
    tasks.Add(100103, 7, false);
    tasks.Add(100105, 1, true);
    int redraws = 0;
    Subscription redrawing(GlobalTimer::GetInstance().RefreshHandle, [&] { ++redraws; });

    GoToDay(0, 23);
    GlobalTimer::GetInstance().Update();
    EXPECT_EQ(tasks.Get(100101).status, -3);  // the same day keeps everything

    GoToDay(1, 11);  // a whole day after the start, not just past midnight
    GlobalTimer::GetInstance().Update();
    for (const int id : {100101, 100103, 100105}) {
        EXPECT_EQ(tasks.Get(id), (LocalData{-1, 0, id, -1})) << id;
        EXPECT_EQ(PlayerPrefs::GetString("LocalData_Task_" + std::to_string(id)),
                  "-1,0," + std::to_string(id) + ",-1");
    }
    EXPECT_EQ(redraws, 1);
}

}  // namespace
}  // namespace pf::hub::test
