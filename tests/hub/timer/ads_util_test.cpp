/*
 * Plays the Java side of the advertisement helpers: a bridge records the calls, and the tests give
 * the answers by calling JavaInvokeCShape themselves. A request through AdsManager asks the
 * networks whether something is loaded, shows it and then waits, and its callbacks run once the
 * complete or cancel answer comes. The last two tests leave the networks aside and check the share
 * callback and that the simulator survives a change of scene.
 */
#include "hub/timer/ads_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/timer/ads_manager.h"
#include "hub/timer/java_invoke_cshape.h"
#include "hub/timer/timer_test_support.h"

namespace pf::hub {
namespace {

using Type = AdsManager::AdType;
using Calls = std::vector<std::string>;

class AdsUtilTest : public test::TimerTest {};

TEST_F(AdsUtilTest, TheJavaPathCallsEachNetworksHelper) {
    // The first flag gives the first network a video and the last gives the second network an
    // interstitial, so the two requests below go to different networks.
    UseJavaNetworks(true, false, false, true);
    EXPECT_EQ(AdsUtil::JavaClassName("FacebookHelper"), "com.pebblefort.app.ads.FacebookHelper");
    AdsManager& gate = AdsManager::GetInstance();
    java::CurrentBridge().TakeCallsSinceLastLook();
    // RecordedCalls returns the calls from the beginning, so this count marks where the part under
    // test starts.
    const size_t before = java::CurrentBridge().calls().size();

    int finished = 0;
    gate.Play(Type::ResetLife, [&] { ++finished; }, {}, 0, {});
    EXPECT_EQ(finished, 0) << "the video waits for the Java side's answer";
    JavaInvokeCShape::instance->OnAdsComplateCallback("facebook");
    EXPECT_EQ(finished, 1);
    gate.Play(Type::Refresh, [&] { ++finished; }, {}, 0, {});
    AdsUtil::LoadRewardAds();
    AdsUtil::LoadInsertAds();
    AdsUtil::LoadRewardISAds();
    AdsUtil::LoadInsertISAds();
    Calls calls = RecordedCalls();
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(before));
    // Each helper call leaves two entries, getInstance and the method itself, and a show comes
    // after the question whether one is loaded.
    EXPECT_EQ(calls, (Calls{
                         // The video: the first network has one.
                         "FacebookHelper.getInstance",
                         "FacebookHelper.isRewardVedioAdLoaded",
                         "FacebookHelper.getInstance",
                         "FacebookHelper.showRewardVideoAds",
                         // The interstitial: the second network is asked first.
                         "IronsourceHelper.getInstance",
                         "IronsourceHelper.isInsertAdLoaded",
                         "IronsourceHelper.getInstance",
                         "IronsourceHelper.showInsertAds",
                         "FacebookHelper.getInstance",
                         "FacebookHelper.loadRewardVedioAds",
                         "FacebookHelper.getInstance",
                         "FacebookHelper.loadInsertAds",
                         "IronsourceHelper.getInstance",
                         "IronsourceHelper.loadRewardVedioAds",
                         "IronsourceHelper.getInstance",
                         "IronsourceHelper.loadInsertAds",
                     }));
    EXPECT_FALSE(AdsUtil::SimulatorOpen());
    EXPECT_EQ(finished, 1) << "the interstitial waits for its answer too";

    // Closed by the player: the action behind it goes on all the same.
    JavaInvokeCShape::instance->OnAdsCancelCallback("ironsource");
    EXPECT_EQ(finished, 2);
    // The first answer used up the callback, so neither of these late ones may raise the count.
    JavaInvokeCShape::instance->OnAdsComplateCallback("ironsource");
    JavaInvokeCShape::instance->OnAdsCancelCallback("ironsource");
    EXPECT_EQ(finished, 2) << "an advertisement answers once";
}

TEST_F(AdsUtilTest, TheJavaPathFallsBackToTheSecondNetworksVideo) {
    UseJavaNetworks(false, false, true, false);
    AdsManager& gate = AdsManager::GetInstance();
    // With nothing stored, Update makes the free video due; before it is due, Play only toasts.
    gate.Update();
    const size_t before = java::CurrentBridge().calls().size();
    gate.Play(Type::Stimulate, {}, {}, 5, {});
    Calls calls = RecordedCalls();
    EXPECT_EQ(calls.back(), "IronsourceHelper.showRewardVideoAds");
    // Six entries are three helper calls: the first network is asked, then the second, and the
    // second shows its video.
    EXPECT_EQ(calls.size() - before, 6u);
    JavaInvokeCShape::instance->OnAdsComplateCallback("ironsource");
    EXPECT_EQ(GM::GetInstance().Diamond(), 5);
}

TEST_F(AdsUtilTest, ASuccessfulShareToastsAndRunsTheShareCallback) {
    int shared = 0;
    // GetOrCreate comes first, so that the instance pointer on the next line is set.
    JavaInvokeCShape::GetOrCreate().SetShareCallback([&] { ++shared; });
    JavaInvokeCShape::instance->OnShareSuccess("facebook");
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"share sucess"}));
}

TEST_F(AdsUtilTest, TheSimulatorIsKeptAcrossASceneLoad) {
    // The new scene builds nothing itself, so a simulator that still counts down after the load
    // must have been carried over.
    engine().RegisterScene("Other", 7, [](Engine&) {});
    int finished = 0;
    AdsUtil::showInsertAds([&] { ++finished; }, {});
    engine().LoadScene("Other");
    RunSeconds(5.5f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace pf::hub
