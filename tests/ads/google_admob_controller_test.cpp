#include "ads/google_admob_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ads/ads_run.h"
#include "platform/core/inspector.h"

namespace pf::ads {
namespace {

using adsdk::AdKind;
using testing::AdsRun;
using testing::AdsRunOptions;
using ::testing::ElementsAre;
using testing::Event;
using ::testing::UnorderedElementsAre;

nlohmann::json Section(AdsRun& run) {
    return run.engine().GetSystem<Inspector>().Dump()["ads"];
}

TEST(AdvertisingStart, RemoteSwitchByVersion) {
    struct Case {
        const char* name;
        int adsVisibility;
        const char* disableAdsVersions;
        bool disabled;
    };
    const Case cases[] = {
        {"this version switched off", 1, "2.0", true},
        {"another version switched off", 1, "1.9", false},
        {"advertising off for every version", 0, "1.9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run({.appVersion = "2.0"});
        run.SettingsArrive(c.adsVisibility, c.disableAdsVersions);
        EXPECT_TRUE(run.log.Contains("Server Call Back Success"));
        EXPECT_EQ(run.controller().disableAds, c.disabled);
        EXPECT_EQ(OrbBridge::IsAdsDisable(), c.disabled);
        if (c.disabled) {
            EXPECT_TRUE(run.sdk().created.empty());
            EXPECT_EQ(run.sdk().initializeCalls, 0);
            // Show requests leave the kinds in none; nothing is made.
            OrbBridge::ShowBanner();
            OrbBridge::ShowInterstitialAd();
            OrbBridge::ShowRewardedVideo([] { ADD_FAILURE() << "no reward without a video"; });
            EXPECT_TRUE(run.sdk().created.empty());
            EXPECT_EQ(run.controller().resultBanner, eEventResult::none);
            EXPECT_EQ(run.controller().resultInt, eEventResult::none);
            continue;
        }
        EXPECT_EQ(run.sdk().initializeCalls, 1);
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                            AdKind::AppOpen}) {
            EXPECT_EQ(run.sdk().LoadsOf(kind), 1) << static_cast<int>(kind);
        }
        EXPECT_EQ(run.sdk().LoadsOf(AdKind::Banner), 0);
        EXPECT_EQ(run.sdk().LoadsOf(AdKind::InterstitialOnlyText), 0);
        EXPECT_EQ(run.controller().resultIntOT, eEventResult::requested);
        OrbBridge::ShowBanner();
        EXPECT_EQ(run.sdk().LoadsOf(AdKind::Banner), 1);
    }
}

TEST(AdvertisingStart, ConfiguresInitialisesAndRequestsWithTheKeyword) {
    AdsRun run;
    // Without a row in force the answer starts nothing.
    crosspromo::OrbSettings::GameSettingsFetchNotifies.Notify("Couldn't connect to server");
    EXPECT_TRUE(run.log.Contains("Server Call Back Couldn't connect to server"));
    EXPECT_EQ(run.sdk().initializeCalls, 0);
    EXPECT_FALSE(run.controller().disableAds);

    run.StartAdvertising();
    ASSERT_EQ(run.sdk().configurations.size(), 1u);
    EXPECT_EQ(run.sdk().configurations[0].childDirected,
              adsdk::ChildDirectedTreatment::Unspecified);
    EXPECT_THAT(run.sdk().configurations[0].testDeviceIds, ElementsAre("SIMULATOR", "test-device"));
    ASSERT_FALSE(run.sdk().loads.empty());
    for (const auto& load : run.sdk().loads) {
        EXPECT_THAT(load.request.keywords, ElementsAre("unity-admob-sample"));
    }
    const auto appOpen = run.sdk().Find(run.sdk().Last(AdKind::AppOpen));
    ASSERT_TRUE(appOpen.has_value());
    EXPECT_EQ(appOpen->unitId, "unit-app-open");
    EXPECT_EQ(appOpen->options.orientation, adsdk::ScreenOrientation::Portrait);

    EXPECT_FALSE(run.controller().initialized);
    ASSERT_TRUE(run.sdk().CompleteInitializeOnSdkThread({{"NetworkA", {false, "timeout"}},
                                                         {"NetworkB", {true, "ready"}},
                                                         {"NetworkC", {true, ""}}}));
    EXPECT_FALSE(run.controller().initialized);
    run.engine().StepFrames(1);
    EXPECT_TRUE(run.controller().initialized);
    EXPECT_TRUE(run.log.Contains("Adapter: NetworkA not ready."));
    EXPECT_TRUE(run.log.Contains("Adapter: NetworkB is initialized."));
    EXPECT_TRUE(run.log.Contains("Adapter: NetworkC is initialized."));
    EXPECT_EQ(run.sdk().secondNetworkInits, 1);
}

TEST(AdvertisingStart, TestAdsReplaceTheUnitsAndTheControllerIsKeptAlone) {
    AdsRun run({.useTestAds = true, .requestRVI = false});
    run.StartAdvertising();
    OrbBridge::ShowBanner(adsdk::BannerPosition::Top);
    std::vector<std::string> units;
    for (const auto& created : run.sdk().created) units.push_back(created.unitId);
    EXPECT_THAT(units, UnorderedElementsAre("test-interstitial", "test-rewarded", "test-app-open",
                                            "test-banner"));
    // Rewarded interstitials are not asked for at all.
    EXPECT_EQ(run.controller().resultIRV, eEventResult::none);
    EXPECT_TRUE(run.controller().gameObject()->keptAcrossLoads());

    GoogleAdMobController* first = &run.controller();
    run.engine().CreateObject("Second")->AddComponent<GoogleAdMobController>();
    run.engine().StepFrames(1);
    EXPECT_EQ(GoogleAdMobController::instance.get(), first);
    EXPECT_EQ(run.engine().FindActive("Second"), nullptr);
    // The duplicate neither listens nor starts anything.
    const size_t made = run.sdk().created.size();
    run.StartAdvertising();
    EXPECT_EQ(run.sdk().initializeCalls, 2);
    EXPECT_EQ(run.sdk().created.size() - made, 1u) << "only the app-open advertisement again";
}

void DoAction(GoogleAdMobController& controller, AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            controller.DoBannerAction();
            break;
        case AdKind::Interstitial:
            controller.DoActionInt();
            break;
        case AdKind::Rewarded:
            controller.DoActionRV();
            break;
        default:
            controller.DoActionIRV();
            break;
    }
}

TEST(AdvertisingRetries, EachKindRetriesAfterItsDelayAndNeverTwice) {
    struct Case {
        AdKind kind;
        float delay;
        const char* name;
    };
    const Case cases[] = {{AdKind::Banner, 12, "banner"},
                          {AdKind::Interstitial, 12, "interstitial"},
                          {AdKind::Rewarded, 5, "rewarded"},
                          {AdKind::RewardedInterstitial, 9, "rewardedInterstitial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        run.StartAdvertising();
        if (c.kind == AdKind::Banner) OrbBridge::ShowBanner();
        ASSERT_EQ(run.sdk().LoadsOf(c.kind), 1);

        run.Raise(run.sdk().Last(c.kind), Event::FailedToLoad);
        const double failedAt = run.engine().time();
        const nlohmann::json retries = Section(run)["pendingRetries"];
        ASSERT_EQ(retries.size(), 1u);
        EXPECT_EQ(retries[0]["kind"], c.name);
        EXPECT_NEAR(retries[0]["due"].get<double>(), failedAt + c.delay, 1e-4);

        run.Advance(c.delay - 0.1f);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 1);
        run.Advance(0.2f);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 2);
        EXPECT_TRUE(Section(run)["pendingRetries"].empty());

        // A second failure before the retry (a show asked for a new one meanwhile) replaces
        // the pending retry instead of adding one.
        run.Raise(run.sdk().Last(c.kind), Event::FailedToLoad);
        run.Advance(3);
        DoAction(run.controller(), c.kind);
        ASSERT_EQ(run.sdk().LoadsOf(c.kind), 3);
        run.Raise(run.sdk().Last(c.kind), Event::FailedToLoad);
        EXPECT_EQ(Section(run)["pendingRetries"].size(), 1u);
        run.Advance(c.delay - 2);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 3);
        run.Advance(3);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 4);
        run.Advance(3 * c.delay);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 4);
    }
}

}  // namespace
}  // namespace pf::ads
