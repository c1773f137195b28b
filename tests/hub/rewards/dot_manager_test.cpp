/*
 * Checks that the reward badges switch on when something can be claimed and off once it is
 * claimed, and that DescribeRewards reports the same. The dots are plain objects handed to a
 * DotManager, and one frame is stepped to bring them to their first state.
 */
#include <gtest/gtest.h>

#include "hub/rewards/dot_manager.h"
#include "hub/rewards/rewards_test_support.h"
#include "platform/core/game_object.h"

namespace pf::hub::test {
namespace {

using DotManagerTest = RewardsTest;

TEST_F(DotManagerTest, BadgesFollowWhatCanBeClaimedAndTheDumpReportsThem) {
    InitializeRewards();
    // Without a DotManager there are no badges to describe, so the entry is null.
    EXPECT_TRUE(DescribeRewards()["badges"].is_null());

    GameObject* holder = engine().CreateObject("dots");
    auto* dots = holder->AddComponent<DotManager>();
    dots->m_taskDot = engine().CreateObject("taskDot");
    dots->m_achievDot = engine().CreateObject("achievDot");
    dots->m_loginDot = engine().CreateObject("loginDot");
    dots->m_loginDot->SetActive(false);
    engine().StepFrames(1);
    EXPECT_FALSE(dots->m_taskDot->activeSelf());
    EXPECT_FALSE(dots->m_achievDot->activeSelf());

    TaskData::GetInstance().Add(100101, 3, true);
    // No frame is stepped after Add, so the badge must change within the call itself.
    EXPECT_TRUE(dots->m_taskDot->activeSelf());
    AchiveData::GetInstance().Add(2, 3, true);
    EXPECT_TRUE(dots->m_achievDot->activeSelf());
    const nlohmann::json shown = DescribeRewards();
    EXPECT_EQ(shown["badges"],
              (nlohmann::json{{"task", true}, {"achievement", true}, {"login", false}}));
    EXPECT_EQ(shown["tasks"]["100101"],
              (nlohmann::json{
                  {"value", 3}, {"key", 100101}, {"status", -2}, {"target", 3}, {"reward", 20}}));
    EXPECT_EQ(shown["achievements"]["2"]["Next"], 202);
    EXPECT_EQ(shown["signIn"]["waitingDay"], 0);

    // Claiming moves the achievement to step 202, where 3 of 5 is not enough, so its dot goes off
    // too.
    TaskData::GetInstance().Finish(100101);
    AchiveData::GetInstance().Finish(2);  // the next step (5) is not met yet
    EXPECT_FALSE(dots->m_taskDot->activeSelf());
    EXPECT_FALSE(dots->m_achievDot->activeSelf());
}

}  // namespace
}  // namespace pf::hub::test
