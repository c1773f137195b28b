/*
 * Drives the static advertising calls of OrbBridge against a simulated SDK and checks their
 * pacing, their silence without a controller, and their life cycle. AdsRun supplies the engine,
 * the SDK's records and the arrival of settings. Much of the state is static and shared by
 * everything in the process, so tests compare counters before and after a call or rely on a new
 * run starting from zero. Whether an interstitial request was let through is read from
 * firstAdCount, not from an advertisement on screen.
 */
#include "ads/orb_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "ads/ads_run.h"
#include "platform/app/application.h"
#include "platform/core/inspector.h"

namespace pf::ads {
namespace {

using adsdk::AdKind;
using testing::AdsRun;
using testing::Event;

// The distance is measured from the last request let through, not from the last one made. With a
// delay of 30, the request at 10 is dropped, the one at 31 passes because 31 - 0 exceeds 30, and
// the one at 40 is dropped because only 9 seconds have passed since 31. With a delay of 0 even two
// requests at the same second both pass.
TEST(AdvertisingPacing, InterstitialsKeepTheirDistance) {
    struct Case {
        const char* name;
        int delayInAds;
        std::vector<float> at;
        std::vector<bool> forwarded;
    };
    const Case cases[] = {
        {"delay 30", 30, {0, 10, 31, 40}, {true, false, true, false}},
        {"before the settings arrive", 0, {0, 0.5f, 1, 1}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        // A delay of 0 means the settings never arrive in that case, so delayInAds keeps its
        // starting value.
        if (c.delayInAds > 0) run.SettingsArrive(1, "0.9", c.delayInAds);
        EXPECT_EQ(OrbBridge::delayInAds, static_cast<float>(c.delayInAds));
        for (size_t i = 0; i < c.at.size(); ++i) {
            SCOPED_TRACE(c.at[i]);
            const float now = static_cast<float>(run.engine().time());
            // The times in the table count from the start of the run, so the engine is advanced
            // only by the difference. Equal neighbours such as 1 and 1 don't move it at all.
            if (c.at[i] > now) run.Advance(c.at[i] - now);
            const int before = OrbBridge::firstAdCount;
            const int loads = run.sdk().LoadsOf(AdKind::Interstitial);
            OrbBridge::ShowInterstitialAd();
            EXPECT_EQ(OrbBridge::firstAdCount - before, c.forwarded[i] ? 1 : 0);
            if (c.forwarded[i]) {
                EXPECT_FLOAT_EQ(OrbBridge::lastAdsShownedTime, c.at[i]);
            }
            // A forwarded request counts even with nothing loaded to show; before advertising
            // starts it asks for a load.
            if (c.delayInAds == 0 && i == 0) {
                EXPECT_EQ(run.sdk().LoadsOf(AdKind::Interstitial), loads + 1);
            }
        }
    }
}

// The big advertisement comes on every third call, the first and the fourth here, with
// interstitials in between. A call is marked 'B' when firstAdCount did not move. bigAdCount goes
// up on every call, whichever kind is chosen. No settings arrive, so the delay stays 0 and can't
// hold an interstitial back.
TEST(AdvertisingPacing, AdvanceAdAlternatesBigAndInterstitial) {
    AdsRun run;
    std::vector<char> shown;
    for (int i = 0; i < 5; ++i) {
        const int before = OrbBridge::firstAdCount;
        OrbBridge::ShowAdvanceAd();
        shown.push_back(OrbBridge::firstAdCount > before ? 'i' : 'B');
        EXPECT_EQ(OrbBridge::bigAdCount, i + 1);
    }
    EXPECT_EQ(shown, (std::vector<char>{'B', 'i', 'i', 'B', 'i'}));
}

// Calls the facade with no controller in the scene. Each call must return quietly without touching
// the SDK or paying a reward, and each query must answer false.
TEST(AdvertisingFacade, WithoutAControllerEverythingIsSilent) {
    AdsRun run({.controller = false});
    int rewards = 0;
    OrbBridge::ShowBanner();
    OrbBridge::ShowBanner(adsdk::BannerPosition::Top);
    OrbBridge::HideBanner();
    OrbBridge::ShowInterstitialAd();
    OrbBridge::ShowInterstialAdOnlyText();
    OrbBridge::ShowRewardedVideo([&] { ++rewards; });
    OrbBridge::ShowInterstitialRewardedVideo([&] { ++rewards; });
    OrbBridge::ShowOpenAd();
    OrbBridge::ShowAdvanceAd();
    OrbBridge::ShowBigAd();
    OrbBridge::ShowExitAds();
    OrbBridge::HideExitAds();
    OrbBridge::ShowMoreGames();
    OrbBridge::ToastMessage("hello");
    // Work put off to a later frame gets its chance to run before the checks.
    run.engine().StepFrames(3);
    EXPECT_FALSE(OrbBridge::IsOpenAdAvailable());
    EXPECT_FALSE(OrbBridge::IsBannerVisible());
    EXPECT_FALSE(OrbBridge::IsAdsDisable());
    EXPECT_FALSE(OrbBridge::IsBigAdVisible());
    EXPECT_EQ(OrbBridge::firstAdCount, 0);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(run.sdk().created.empty());
    EXPECT_TRUE(run.sdk().shows.empty());
    EXPECT_FALSE(run.engine().GetSystem<Inspector>().Dump().contains("ads"));
}

// Rate adds the app's package name to urlPlayStore, so that address must end where the name
// belongs. The channel address is opened just as it is set.
TEST(AdvertisingFacade, LinksOpenTheStorePageAndTheChannel) {
    AdsRun run;
    OrbBridge::urlPlayStore = "https://play.google.com/store/apps/details?id=";
    OrbBridge::urlYouTubeSubscribe = "https://www.youtube.com/@maker?sub_confirmation=1";
    OrbBridge::Rate();
    OrbBridge::ButtonYouTubeSubscribe();
    EXPECT_THAT(
        run.engine().GetSystem<LinkOpener>().opened(),
        ::testing::ElementsAre("https://play.google.com/store/apps/details?id=com.pebblefort.app",
                               "https://www.youtube.com/@maker?sub_confirmation=1"));
}

TEST(AdvertisingFacade, ComponentListensWhileActiveAndStaysAlone) {
    AdsRun run;
    OrbBridge* first = OrbBridge::instance.get();
    ASSERT_NE(first, nullptr);
    // A second bridge gives way to the first: after a frame its object is no longer active and
    // instance still points to the first.
    run.engine().CreateObject("SecondBridge")->AddComponent<OrbBridge>();
    run.engine().StepFrames(1);
    EXPECT_EQ(OrbBridge::instance.get(), first);
    EXPECT_EQ(run.engine().FindActive("SecondBridge"), nullptr);

    run.SettingsArrive(1, "0.9", 20);
    EXPECT_EQ(OrbBridge::delayInAds, 20.0f);
    // A disabled bridge misses the announcement, so the delay stays at 20. The value 50 is
    // announced once more after enabling, and only then is it expected to be taken.
    first->SetEnabled(false);
    run.SettingsArrive(1, "0.9", 50);
    EXPECT_EQ(OrbBridge::delayInAds, 20.0f);
    first->SetEnabled(true);
    run.SettingsArrive(1, "0.9", 50);
    EXPECT_EQ(OrbBridge::delayInAds, 50.0f);
    // The controller listens too; the duplicate bridge does not.
    EXPECT_EQ(crosspromo::OrbSettings::GameSettingsFetchNotifies.size(), 2u);
}

// Static fields outlive an engine, so the end of a run has to clear them. Otherwise counters, the
// delay, the pending reward callback and the addresses would leak into the next run.
TEST(AdvertisingFacade, EveryEngineStartsAFreshRun) {
    {
        AdsRun run;
        run.SettingsArrive(1, "0.9", 30);
        OrbBridge::ShowAdvanceAd();
        // The second call is needed because the first one picks the big advertisement, which
        // leaves firstAdCount at 0. The assertion below makes sure there is something to reset.
        OrbBridge::ShowAdvanceAd();
        OrbBridge::ShowRewardedVideo([] {});
        OrbBridge::urlPlayStore = "https://example.org/";
        ASSERT_GT(OrbBridge::firstAdCount, 0);
    }
    EXPECT_EQ(OrbBridge::instance, nullptr);
    EXPECT_EQ(GoogleAdMobController::instance, nullptr);
    EXPECT_EQ(OrbBridge::firstAdCount, 0);
    EXPECT_EQ(OrbBridge::bigAdCount, 0);
    EXPECT_EQ(OrbBridge::delayInAds, 0.0f);
    EXPECT_EQ(OrbBridge::lastAdsShownedTime, 0.0f);
    EXPECT_FALSE(static_cast<bool>(OrbBridge::callBack));
    EXPECT_TRUE(OrbBridge::urlPlayStore.empty());
    EXPECT_TRUE(GoogleAdMobController::android_Banner_Id.empty());
}

}  // namespace
}  // namespace pf::ads
