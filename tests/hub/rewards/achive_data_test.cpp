/*
 * Follows achievement records through loading, progress and claiming. A record holds kind, value,
 * step key and status, and is stored as those four numbers joined by commas. In these tests status
 * -1 means the target is not met, -2 that the step can be claimed and -3 that the chain is done.
 * Stored strings and table rows are put in place before Initialize, which reads them.
 */
#include <gtest/gtest.h>

#include "hub/rewards/rewards_test_support.h"

namespace pf::hub::test {
namespace {

using AchiveDataTest = RewardsTest;

TEST_F(AchiveDataTest, EachKindStartsAtItsFirstStepWithItsStartingValue) {
    // Three fields instead of four, so the record is replaced and written back at step 201 with
    // value 0.
    PlayerPrefs::SetString("LocalData_Achive_2", "2,4,202");  // damaged: starts over
    AchiveData::Initialize();
    const AchiveData& store = AchiveData::GetInstance();
    EXPECT_EQ(store.Get(1), (LocalData{1, 1, 101, -1}));
    EXPECT_EQ(store.Get(2), (LocalData{2, 0, 201, -1}));
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Achive_2"), "2,0,201,-1");
    EXPECT_EQ(store.Get(3), LocalData{});  // the table has no chain of kind 3
}

// The stored value is the largest int; adding 1 must leave it there instead of overflowing.
TEST_F(AchiveDataTest, ProgressOnAStoredRecordAtTheIntRangesEndStopsThere) {
    PlayerPrefs::SetString("LocalData_Achive_1", "1,2147483647,101,-1");
    AchiveData::Initialize();
    AchiveData::GetInstance().Add(1, 1, true);
    EXPECT_EQ(AchiveData::GetInstance().Get(1).value, 2147483647);
}

// Value 6 meets targets 3 and 5, so two claims succeed in a row. Step 203 needs more: the third
// claim fails until 2 more bring the value to 8.
TEST_F(AchiveDataTest, ClaimingWalksTheChainAndEndsDoneAtItsLastStep) {
    AchiveData::Initialize();
    AchiveData& store = AchiveData::GetInstance();
    EXPECT_FALSE(store.Finish(2));
    store.Add(2, 6, false);  // past steps 201 (3) and 202 (5)
    EXPECT_EQ(store.Get(2), (LocalData{2, 6, 201, -2}));

    ASSERT_TRUE(store.Finish(2));
    EXPECT_EQ(store.Get(2), (LocalData{2, 6, 202, -2}));  // the next target is met already
    ASSERT_TRUE(store.Finish(2));
    EXPECT_EQ(store.Get(2), (LocalData{2, 6, 203, -1}));
    EXPECT_FALSE(store.Finish(2));
    store.Add(2, 2, true);
    ASSERT_TRUE(store.Finish(2));
    EXPECT_EQ(store.Get(2), (LocalData{2, 8, 203, -3}));
    EXPECT_FALSE(store.Finish(2));
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Achive_2"), "2,8,203,-3");
    store.Add(7, 1, true);  // unknown kind: ignored
    EXPECT_FALSE(store.Finish(7));
}

// Kind 1 moves from 102 to 103, where 12 meets the target of 12, giving -2. Kind 2 moves from 203
// to 204, where 8 is below 20, giving -1.
TEST_F(AchiveDataTest, ADoneChainReopensWhenTheTableGainsANextStep) {
    PlayerPrefs::SetString("LocalData_Achive_1", "1,12,102,-3");
    PlayerPrefs::SetString("LocalData_Achive_2", "2,8,203,-3");
    Configs::TAchives.Put("102", {102, 1, 103, 10, 40, "TXT_NO_40101", "TXT_NO_40201"});
    Configs::TAchives.Put("103", {103, 1, 0, 12, 60, "TXT_NO_40101", "TXT_NO_40201"});
    Configs::TAchives.Put("203", {203, 2, 204, 8, 25, "TXT_NO_40102", "TXT_NO_40202"});
    Configs::TAchives.Put("204", {204, 2, 0, 20, 30, "TXT_NO_40102", "TXT_NO_40202"});
    AchiveData::Initialize();
    EXPECT_EQ(AchiveData::GetInstance().Get(1), (LocalData{1, 12, 103, -2}));
    EXPECT_EQ(AchiveData::GetInstance().Get(2), (LocalData{2, 8, 204, -1}));
}

// The test never calls Add: the gain from level 1 to 2 alone raises kind 1 from its starting 1 to
// 2.
TEST_F(AchiveDataTest, EachLevelGainedCountsKindOne) {
    Configs::TPlayers.Put("1", {1, 1, 10, 5});
    Configs::TPlayers.Put("2", {2, 2, 20, 5});
    InitializeRewards();
    GM::GetInstance().AddExp(11);
    EXPECT_EQ(GM::GetInstance().Lv(), 2);
    EXPECT_EQ(AchiveData::GetInstance().Get(1).value, 2);
}

}  // namespace
}  // namespace pf::hub::test
