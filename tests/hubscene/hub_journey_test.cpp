// A new player's way through the app: the start's advertisements and the welcome pop-up, the
// logo scene, the hub with the welcome bonus, the free video through the simulated advertisement,
// and the merge game opened from the hub and left again by its back key.
#include <gtest/gtest.h>

#include "ads/startup_run.h"
#include "hub/state/constant.h"
#include "platform/core/input.h"

namespace pf::ads::testing {
namespace {

TEST(HubJourney, FromAFreshStartIntoTheHubTheFreeVideoAndTheMergeGameAndBack) {
    StartupRun run;
    run.WaitForSettings();
    ASSERT_TRUE(run.StepUntil([&] { return run.Active("AdOverlay"); }, 5));
    run.WatchAdToTheEnd();
    ASSERT_TRUE(run.StepUntil([&] { return run.Popup("Welcomepopup"); }, 2));
    run.Tap("AdManager/Welcomepopup/welcomeclaim");
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainScene"; }, 5)) << run.Scene();
    run.Step(40);
    const auto hub = [&] { return run.engine().GetSystem<Inspector>().Dump()["hub"]; };
    EXPECT_EQ(hub()["diamond"], 50);
    EXPECT_EQ(hub()["diamondShown"], "50");
    EXPECT_EQ(hub()["curBtnType"], "main");
    const auto videoTask = [&] {
        return run.engine().GetSystem<Inspector>().Dump()["rewards"]["tasks"]["100105"]["value"];
    };
    EXPECT_EQ(videoTask(), 1) << "the welcome claim counted before the hub opened";

    run.Tap("Canvas/m_btn_video");
    ASSERT_EQ(hub()["adSimulator"]["counter"], 5);
    ASSERT_TRUE(run.StepUntil([&] { return hub()["adSimulator"].is_null(); }, 6));
    run.StepSeconds(1.5);
    EXPECT_EQ(run.Diamonds(), 50 + hub::Constant::CONSATNT_VEDIO_AWARDS);
    EXPECT_EQ(hub()["diamondShown"], "55");
    EXPECT_EQ(videoTask(), 2);

    run.Tap("Canvas/panel_cotent/gamelist/games/MergeDiceButton");
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "Game"; }, 10)) << run.Scene();
    // On its menu, before the game starts a round by itself, the back key leaves the game.
    run.StepSeconds(1);
    ASSERT_EQ(run.engine().GetSystem<Inspector>().Dump()["merge"]["panels"]["menu"], true);
    run.engine().input().QueueKey(KeyCode::Escape);
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainScene"; }, 3)) << run.Scene();
    run.Step(2);
    EXPECT_EQ(hub()["diamond"], 55) << "the hub opens again with the balance kept";
}

}  // namespace
}  // namespace pf::ads::testing
