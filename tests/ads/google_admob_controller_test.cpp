/*
 * Drives GoogleAdMobController through the OrbBridge facade and checks it against the calls a fake
 * SDK recorded. A typical test starts advertising, takes a handle with Last or LoadLast, raises
 * SDK events on it, then compares the controller's result fields, the log and the inspector dump.
 * After run.Raise the effect can be checked at once, whereas after RaiseOnSdkThread it shows only
 * when StepFrames has run the posted work. Tests that care about the gap between the two threads
 * use the second form. Time moves through run.Advance, so retry and reward delays are tested
 * without real waiting.
 */
#include "ads/google_admob_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ads/ads_run.h"
#include "crosspromo/orb_ui.h"
#include "platform/core/inspector.h"
#include "platform/ui/text.h"

namespace pf::ads {
namespace {

using adsdk::AdHandle;
using adsdk::AdKind;
using testing::AdsRun;
using testing::AdsRunOptions;
using ::testing::ElementsAre;
using testing::Event;
using ::testing::UnorderedElementsAre;

// Takes a new dump at every call and returns a copy, so a stored result does not follow later
// changes; call it again after advancing.
nlohmann::json Section(AdsRun& run) {
    return run.engine().GetSystem<Inspector>().Dump()["ads"];
}

TEST(AdvertisingStart, RemoteSwitchByVersion) {
    // One answer of the remote settings, judged against a run whose own version is 2.0.
    struct Case {
        const char* name;
        int adsVisibility;
        const char* disableAdsVersions;
        bool disabled;
    };
    // The two settings switch advertising off independently. In the last row the list names 1.9,
    // which is not this version, yet adsVisibility 0 is enough to disable.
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
            // The callback fails the test if it runs, so a reward paid without a video is caught
            // even though no counter is checked.
            OrbBridge::ShowRewardedVideo([] { ADD_FAILURE() << "no reward without a video"; });
            EXPECT_TRUE(run.sdk().created.empty());
            EXPECT_EQ(run.controller().resultBanner, eEventResult::none);
            EXPECT_EQ(run.controller().resultInt, eEventResult::none);
            continue;
        }
        EXPECT_EQ(run.sdk().initializeCalls, 1);
        // These four kinds are requested as soon as the settings arrive. A banner is not, and is
        // loaded by the first ShowBanner below.
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                            AdKind::AppOpen}) {
            EXPECT_EQ(run.sdk().LoadsOf(kind), 1) << static_cast<int>(kind);
        }
        EXPECT_EQ(run.sdk().LoadsOf(AdKind::Banner), 0);
        EXPECT_EQ(run.sdk().LoadsOf(AdKind::InterstitialOnlyText), 0);
        // The text-only kind reads as requested although no load for it reached the SDK, so this
        // field alone does not prove a request.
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
    // The list is checked not to be empty first, as the loop would otherwise pass without testing
    // anything.
    for (const auto& load : run.sdk().loads) {
        EXPECT_THAT(load.request.keywords, ElementsAre("pebblefort-sample"));
    }
    // If no app-open advertisement had been made, Last would give kNoAd and Find nothing, which
    // the assertion below catches before the fields are read.
    const auto appOpen = run.sdk().Find(run.sdk().Last(AdKind::AppOpen));
    ASSERT_TRUE(appOpen.has_value());
    EXPECT_EQ(appOpen->unitId, "unit-app-open");
    EXPECT_EQ(appOpen->options.orientation, adsdk::ScreenOrientation::Portrait);

    EXPECT_FALSE(run.controller().initialized);
    // The statuses cover three cases: not ready, ready with a text, and ready with an empty text.
    // NetworkC is still logged as initialized, so the flag decides and not the text.
    ASSERT_TRUE(run.sdk().CompleteInitializeOnSdkThread({{"NetworkA", {false, "timeout"}},
                                                         {"NetworkB", {true, "ready"}},
                                                         {"NetworkC", {true, ""}}}));
    // The SDK's callback has already returned here, but it only posted its work; the field changes
    // in the next frame.
    EXPECT_FALSE(run.controller().initialized);
    run.engine().StepFrames(1);
    EXPECT_TRUE(run.controller().initialized);
    EXPECT_TRUE(run.log.Contains("Adapter: NetworkA not ready."));
    EXPECT_TRUE(run.log.Contains("Adapter: NetworkB is initialized."));
    EXPECT_TRUE(run.log.Contains("Adapter: NetworkC is initialized."));
    EXPECT_EQ(run.sdk().secondNetworkInits, 1);
}

TEST(AdvertisingStart, TestAdsReplaceTheUnitsAndTheControllerIsKeptAlone) {
    // Two options at once: test units replace the configured ones, and rewarded interstitials are
    // turned off. That leaves three units requested at the start, and the banner makes the fourth.
    AdsRun run({.useTestAds = true, .requestRVI = false});
    run.StartAdvertising();
    OrbBridge::ShowBanner(adsdk::BannerPosition::Top);
    std::vector<std::string> units;
    for (const auto& created : run.sdk().created) units.push_back(created.unitId);
    // Compared without regard to order, so the sequence in which the kinds are requested may
    // change freely.
    EXPECT_THAT(units, UnorderedElementsAre("test-interstitial", "test-rewarded", "test-app-open",
                                            "test-banner"));
    // Rewarded interstitials are not asked for at all.
    EXPECT_EQ(run.controller().resultIRV, eEventResult::none);
    EXPECT_TRUE(run.controller().gameObject()->keptAcrossLoads());

    // A plain pointer, used only to compare identity: the instance must still be this very
    // component after a second one was added.
    GoogleAdMobController* first = &run.controller();
    run.engine().CreateObject("Second")->AddComponent<GoogleAdMobController>();
    // The duplicate's object is looked up after a frame has passed, by which time it must be gone.
    run.engine().StepFrames(1);
    EXPECT_EQ(GoogleAdMobController::instance.get(), first);
    EXPECT_EQ(run.engine().FindActive("Second"), nullptr);
    // The duplicate neither listens nor starts anything.
    const size_t made = run.sdk().created.size();
    run.StartAdvertising();
    // Two starts, two calls. A duplicate that still listened to the settings would push the count
    // higher.
    EXPECT_EQ(run.sdk().initializeCalls, 2);
    // The other kinds are not made a second time by a repeated start, so the total grows by one
    // and not by three.
    EXPECT_EQ(run.sdk().created.size() - made, 1u) << "only the app-open advertisement again";
}

TEST(AdvertisingStart, WithoutAnSdkNothingStartsAndNothingBreaks) {
    // Built by hand instead of with AdsRun, which supplies the fake SDK that this test must do
    // without.
    Engine engine;
    // A platform that has no advertising SDK.
    engine.GetSystem<adsdk::AdSdkSystem>().Use(nullptr);
    // Made before the controller so that its messages are captured from the beginning.
    LogCapture log;
    engine.CreateObject("GoogleAdMobController")->AddComponent<GoogleAdMobController>();
    crosspromo::OrbBasicGameSettingsData row;
    row.adsVisibility = 1;
    row.disableAdsVersions = "0.9";
    // The row has to be in place before Notify, because an answer without a row in force starts
    // nothing and the expected error would not be logged.
    crosspromo::OrbSettings::basicSettings = row;
    crosspromo::OrbSettings::GameSettingsFetchNotifies.Notify("Success");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No advertising SDK: advertising does not start."));
    OrbBridge::ShowBanner();
    OrbBridge::ShowInterstitialAd();
    OrbBridge::ShowRewardedVideo([] { ADD_FAILURE() << "no reward without an SDK"; });
    // Reaches for the SDK directly, without a result field to stop it earlier, so it has to cope
    // with a missing SDK by itself.
    GoogleAdMobController::instance->OpenAdInspector();
    engine.StepFrames(2);
    EXPECT_FALSE(OrbBridge::IsOpenAdAvailable());
    EXPECT_TRUE(engine.GetSystem<Inspector>().Dump()["ads"]["overlay"].is_null());
}

TEST(AdvertisingStart, TheControllerOutlivesASceneLoadWithItsAdvertisements) {
    AdsRun run;
    // The new scene makes a facade but no controller, so a controller found after the load can
    // only be the one carried over.
    run.engine().RegisterScene("Next", 1, [](Engine& engine) {
        engine.CreateObject("OrbBridge")->AddComponent<OrbBridge>();
    });
    run.StartAdvertising();
    const AdHandle interstitial = run.LoadLast(AdKind::Interstitial);
    GoogleAdMobController* kept = &run.controller();
    // A Ref compares equal to nullptr once its component is destroyed, which lets the test ask
    // about the old bridge after the load without touching freed memory.
    const Ref<OrbBridge> oldBridge = OrbBridge::instance;
    ASSERT_TRUE(run.engine().LoadScene("Next"));
    run.engine().StepFrames(2);
    EXPECT_EQ(GoogleAdMobController::instance.get(), kept);
    // The scene's facade component is the new scene's own.
    EXPECT_EQ(oldBridge, nullptr);
    EXPECT_NE(OrbBridge::instance, nullptr);
    EXPECT_FALSE(run.sdk().IsDestroyed(interstitial));
    // The call comes after the scene change, yet it shows the handle loaded before it: the loaded
    // advertisement was kept and not requested again.
    OrbBridge::ShowInterstitialAd();
    EXPECT_EQ(run.sdk().shows, std::vector<AdHandle>{interstitial});
}

// Asks the controller for a new advertisement directly, without the facade. The default branch
// stands for RewardedInterstitial, so a kind added to the retry table needs its own case here.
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

// Takes each kind through a plain retry and then through two overlapping failures. With a 12
// second delay, the first failure at 0 would retry at 12; a new request fails at 3, which moves
// the retry to 15. At 13 there must still be three loads, at 16 there are four, and 36 seconds
// later there are still four.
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
        // The other kinds in the table were already requested at the start; a banner needs a show
        // first.
        if (c.kind == AdKind::Banner) OrbBridge::ShowBanner();
        ASSERT_EQ(run.sdk().LoadsOf(c.kind), 1);

        run.Raise(run.sdk().Last(c.kind), Event::FailedToLoad);
        // Read right after the failure was handled, so it is the moment from which the delay is
        // counted.
        const double failedAt = run.engine().time();
        const nlohmann::json retries = Section(run)["pendingRetries"];
        ASSERT_EQ(retries.size(), 1u);
        EXPECT_EQ(retries[0]["kind"], c.name);
        EXPECT_NEAR(retries[0]["due"].get<double>(), failedAt + c.delay, 1e-4);

        // Stops a tenth of a second before the retry is due; the next step goes a tenth past it.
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
        // One second past the time of the first failure's retry. A load here would mean that the
        // old retry had been left running beside the new one.
        run.Advance(c.delay - 2);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 3);
        run.Advance(3);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 4);
        // Three more delays without a failure: a leftover or repeating retry would show up as a
        // fifth load.
        run.Advance(3 * c.delay);
        EXPECT_EQ(run.sdk().LoadsOf(c.kind), 4);
    }
}

// Counts requests across a whole viewing: one at the start, a second when the reward is earned, a
// third when the video closes. The reward itself must be paid once, although both later events are
// handled for the same handle.
TEST(AdvertisingRewards, RewardedVideoPaysOnceAndAsksForTheNextTwice) {
    AdsRun run;
    run.StartAdvertising();
    const AdHandle watched = run.LoadLast(AdKind::Rewarded);
    int rewards = 0;
    OrbBridge::ShowRewardedVideo([&] { ++rewards; });
    ASSERT_EQ(run.sdk().shows, std::vector<AdHandle>{watched});

    run.Raise(watched, Event::Presented);
    EXPECT_EQ(run.controller().resultRV, eEventResult::opening);
    run.Raise(watched, Event::EarnedReward);
    EXPECT_EQ(rewards, 1);
    // The next one is asked for at once, while the watched one is still on screen.
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::Rewarded), 2);
    // The video on screen must outlive the new request, since its Dismissed event is still to come
    // and a destroyed handle raises nothing.
    EXPECT_FALSE(run.sdk().IsDestroyed(watched));
    run.Raise(watched, Event::Dismissed);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::Rewarded), 3);
    EXPECT_TRUE(run.sdk().IsDestroyed(watched));
    EXPECT_EQ(run.controller().resultRV, eEventResult::requested);

    // Closed before the reward: no call.
    const AdHandle early = run.LoadLast(AdKind::Rewarded);
    OrbBridge::ShowRewardedVideo([&] { ++rewards; });
    run.Raise(early, Event::Presented);
    run.Raise(early, Event::Dismissed);
    // The second callback was handed over but not run, so the count stays at the one reward from
    // the first video.
    EXPECT_EQ(rewards, 1);

    // A show that fails asks for another at once and pays nothing.
    const AdHandle broken = run.LoadLast(AdKind::Rewarded);
    OrbBridge::ShowRewardedVideo([&] { ++rewards; });
    run.Raise(broken, Event::FailedToShow);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(run.controller().resultRV, eEventResult::requested);
    // The handle that failed has been replaced, so a later show does not try it again.
    EXPECT_NE(run.controller().rewardedAd, broken);
}

// Covers the two ways a video can be missing: none was made, or one was made and has not loaded.
// The player must see the same message in both, and no callback may run.
TEST(AdvertisingRewards, NothingToShowPaysNothingAndSaysSo) {
    for (const bool switchedOff : {true, false}) {
        SCOPED_TRACE(switchedOff ? "advertising switched off" : "the videos still loading");
        AdsRun run;
        // Without this interface there would be no toast for the path lookup below to find.
        crosspromo::CreateOrbUI(run.engine());
        if (switchedOff) {
            run.SettingsArrive(1, "2.0");  // no rewarded object is ever made
        } else {
            run.StartAdvertising();  // asked for, not loaded yet
        }
        int rewards = 0;
        OrbBridge::ShowRewardedVideo([&] { ++rewards; });
        OrbBridge::ShowInterstitialRewardedVideo([&] { ++rewards; });
        run.engine().StepFrames(2);
        EXPECT_TRUE(run.sdk().shows.empty());
        EXPECT_EQ(rewards, 0);
        GameObject* toast = run.engine().GetSystem<Inspector>().FindByPath("OrbUI/ToastMsg/Text");
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->GetComponent<ui::Text>()->text(), "Rewarded ad is not ready yet.");
    }
}

// With the facade's component the reward is still unpaid after 0.9 seconds and paid after 1.1.
// Without it there is no such wait and the reward is paid as soon as the event is handled.
TEST(AdvertisingRewards, RewardedInterstitialPaysOneSecondLaterThroughTheFacadesComponent) {
    for (const bool withBridge : {true, false}) {
        SCOPED_TRACE(withBridge ? "with the facade's component" : "without it");
        AdsRun run({.bridge = withBridge});
        run.StartAdvertising();
        const AdHandle ad = run.LoadLast(AdKind::RewardedInterstitial);
        EXPECT_EQ(run.controller().rewardedInterstitialAd, ad);
        int rewards = 0;
        OrbBridge::ShowInterstitialRewardedVideo([&] { ++rewards; });
        ASSERT_EQ(run.sdk().ShowsOf(AdKind::RewardedInterstitial), 1);
        run.Raise(ad, Event::Presented);
        run.Raise(ad, Event::EarnedReward);
        if (withBridge) {
            EXPECT_EQ(rewards, 0);
            run.Advance(0.9f);
            EXPECT_EQ(rewards, 0);
            run.Advance(0.2f);
        }
        EXPECT_EQ(rewards, 1);
        // As with rewarded videos, the next one is requested on earning the reward, before the
        // watched one is closed.
        EXPECT_EQ(run.sdk().LoadsOf(AdKind::RewardedInterstitial), 2);

        // A newer one loads while the watched one is still up; closing the watched one keeps
        // the newer.
        const AdHandle next = run.LoadLast(AdKind::RewardedInterstitial);
        run.Raise(ad, Event::Dismissed);
        EXPECT_TRUE(run.sdk().IsDestroyed(ad));
        // The Dismissed event belongs to the older handle, so it must destroy that one and leave
        // the field pointing at the newer.
        EXPECT_EQ(run.controller().rewardedInterstitialAd, next);
        EXPECT_EQ(rewards, 1);
        // The kept callback runs again for a later payment.
        OrbBridge::CallBackRewarded();
        EXPECT_EQ(rewards, 2);
    }
}

// Follows one app-open advertisement from request to close, then checks that neither waiting nor
// another return from the background brings a second one.
TEST(AdvertisingAppOpen, ShownOnceThenGoneForTheRun) {
    AdsRun run;
    run.StartAdvertising();
    EXPECT_FALSE(OrbBridge::IsOpenAdAvailable());
    EXPECT_EQ(run.controller().resultOpenAd, eEventResult::requested);
    const AdHandle ad = run.LoadLast(AdKind::AppOpen);
    EXPECT_TRUE(OrbBridge::IsOpenAdAvailable());

    // Coming back from the background shows it.
    run.engine().SendPause(true);
    EXPECT_TRUE(run.sdk().shows.empty());
    run.engine().SendPause(false);
    ASSERT_EQ(run.sdk().shows, std::vector<AdHandle>{ad});
    // No Presented event has been raised yet, so the show already under way must be enough to
    // refuse a second.
    OrbBridge::ShowOpenAd();
    EXPECT_EQ(run.sdk().shows.size(), 1u) << "what is being shown is not shown again";

    // Raised without stepping a frame, so that the log can be checked both before and after the
    // main thread handles it.
    ASSERT_TRUE(run.sdk().RaiseOnSdkThread(ad, Event::Presented));
    EXPECT_FALSE(run.log.Contains("AppOpenAd presented."));
    run.engine().StepFrames(1);
    EXPECT_TRUE(run.log.Contains("AppOpenAd presented."));
    EXPECT_TRUE(run.controller().isShowingAppOpenAd);
    EXPECT_FALSE(OrbBridge::IsOpenAdAvailable());
    run.Raise(ad, Event::Impression);
    EXPECT_TRUE(run.log.Contains("AppOpenAd recorded an impression."));
    run.Raise(ad, Event::Paid, {"EUR", 12500});
    // The expected text stops after the value, so whatever the message says beyond it is not
    // checked.
    EXPECT_TRUE(run.log.Contains("AppOpenAd received a paid event. (currency: EUR, value: 12500"));
    run.Raise(ad, Event::Dismissed);
    EXPECT_TRUE(run.log.Contains("AppOpenAd dismissed."));
    EXPECT_FALSE(run.controller().isShowingAppOpenAd);
    EXPECT_TRUE(run.sdk().IsDestroyed(ad));
    EXPECT_EQ(run.controller().appOpenAd, adsdk::kNoAd);

    run.Advance(120);
    run.engine().SendPause(false);
    EXPECT_FALSE(OrbBridge::IsOpenAdAvailable());
    // Still the one load from the start: closing this kind does not request another, unlike
    // interstitials and rewarded videos.
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::AppOpen), 1);
    EXPECT_EQ(run.sdk().shows.size(), 1u);
}

TEST(AdvertisingAppOpen, AFailedLoadIsNotRetried) {
    AdsRun run;
    run.StartAdvertising();
    run.Raise(run.sdk().Last(AdKind::AppOpen), Event::FailedToLoad);
    // Longer than the longest retry delay in the retry test, 12 seconds, so a scheduled retry
    // would have fired by now.
    run.Advance(60);
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::AppOpen), 1);
    EXPECT_EQ(run.controller().resultOpenAd, eEventResult::failedToLoad);
    EXPECT_FALSE(OrbBridge::IsOpenAdAvailable());
}

// First shows that a text-only request neither creates an advertisement nor uses up the loaded
// ordinary one, then takes the ordinary kind through a close and a failed show.
TEST(AdvertisingInterstitial, TextOnlyNeverShowsAndLeavesTheOrdinaryOneAlone) {
    AdsRun run;
    run.StartAdvertising();
    EXPECT_EQ(run.controller().resultIntOT, eEventResult::requested);
    const AdHandle ad = run.LoadLast(AdKind::Interstitial);
    OrbBridge::ShowInterstialAdOnlyText();
    run.engine().StepFrames(2);
    EXPECT_TRUE(run.sdk().shows.empty());
    EXPECT_TRUE(run.sdk().CreatedOf(AdKind::InterstitialOnlyText).empty());
    // Still loaded, which is why the ordinary show that follows can use the same handle.
    EXPECT_EQ(run.controller().resultInt, eEventResult::loaded);

    OrbBridge::ShowInterstitialAd();
    EXPECT_EQ(run.sdk().shows, std::vector<AdHandle>{ad});
    run.Raise(ad, Event::Presented);
    EXPECT_EQ(run.controller().resultInt, eEventResult::opening);
    run.Raise(ad, Event::Dismissed);
    // Closed: the next one is asked for at once, in place of the old.
    EXPECT_EQ(run.controller().resultInt, eEventResult::requested);
    EXPECT_TRUE(run.sdk().IsDestroyed(ad));
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::Interstitial), 2);

    // An interstitial that cannot show does not block the kind.
    const AdHandle next = run.LoadLast(AdKind::Interstitial);
    OrbBridge::ShowInterstitialAd();
    run.Raise(next, Event::FailedToShow);
    EXPECT_EQ(run.controller().resultInt, eEventResult::requested);
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::Interstitial), 3);

    const nlohmann::json requests = Section(run)["requests"];
    // Three loads: at the start, after the close and after the failed show. Two shows: the failed
    // one counts too, because the request did reach the SDK.
    EXPECT_EQ(requests["interstitial"], (nlohmann::json{{"loads", 3}, {"shows", 2}}));
    EXPECT_EQ(requests["interstitialOnlyText"], (nlohmann::json{{"loads", 0}, {"shows", 0}}));
}

// A banner is shown by its Loaded event and not by ShowBanner, so the list of shows stays empty
// until that event. Hiding destroys it, and the next show starts over with a new handle and a new
// load.
TEST(AdvertisingBanner, LoadsAtTheFirstShowAndAgainAfterAHide) {
    AdsRun run;
    run.StartAdvertising();
    OrbBridge::ShowBanner();
    const AdHandle first = run.sdk().Last(AdKind::Banner);
    ASSERT_NE(first, adsdk::kNoAd);
    EXPECT_TRUE(run.sdk().shows.empty());
    EXPECT_FALSE(OrbBridge::IsBannerVisible());
    run.Raise(first, Event::Loaded);
    EXPECT_EQ(run.sdk().shows, std::vector<AdHandle>{first});
    EXPECT_TRUE(OrbBridge::IsBannerVisible());

    // The banner is already up, so this moves it: the same handle gets a position and no second
    // load is made.
    OrbBridge::ShowBanner(adsdk::BannerPosition::Top);
    EXPECT_EQ(run.sdk().positions.back(),
              (std::pair<AdHandle, adsdk::BannerPosition>{first, adsdk::BannerPosition::Top}));

    OrbBridge::HideBanner();
    EXPECT_FALSE(OrbBridge::IsBannerVisible());
    EXPECT_EQ(run.controller().resultBanner, eEventResult::none);
    EXPECT_TRUE(run.sdk().IsDestroyed(first));

    // The count is kept so that the check below proves the second banner is not shown before it
    // has loaded.
    const size_t shows = run.sdk().shows.size();
    OrbBridge::ShowBanner();
    const AdHandle second = run.sdk().Last(AdKind::Banner);
    EXPECT_NE(second, first);
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::Banner), 2);
    EXPECT_EQ(run.sdk().shows.size(), shows);
    run.Raise(second, Event::Loaded);
    EXPECT_EQ(run.sdk().shows.back(), second);

    // A hide while a retry waits: the retry goes too.
    OrbBridge::HideBanner();
    OrbBridge::ShowBanner();
    run.Raise(run.sdk().Last(AdKind::Banner), Event::FailedToLoad);
    OrbBridge::HideBanner();
    run.Advance(20);
    // Three loads for three handles. The 20 seconds exceed the 12 second banner delay, so a
    // surviving retry would have made it four.
    EXPECT_EQ(run.sdk().LoadsOf(AdKind::Banner), 3);
    EXPECT_TRUE(Section(run)["pendingRetries"].empty());
}

// Puts the kinds in different states before reading the dump: a failed rewarded video with its
// retry waiting, an interstitial on screen, and the rest merely requested or untouched.
TEST(AdvertisingDump, ReportsTheControllersState) {
    AdsRun run({.appVersion = "2.0"});
    EXPECT_TRUE(Section(run)["overlay"].is_null());
    run.SettingsArrive(1, "0.9", 30);
    run.Raise(run.sdk().Last(AdKind::Rewarded), Event::FailedToLoad);
    const AdHandle interstitial = run.LoadLast(AdKind::Interstitial);
    OrbBridge::ShowInterstitialAd();
    run.Raise(interstitial, Event::Presented);
    // The overlay is set directly on the fake, because raising Presented does not change it there.
    run.sdk().overlay = adsdk::OverlayState{AdKind::Interstitial, 2.5, false};

    const nlohmann::json section = Section(run);
    EXPECT_EQ(section["initialized"], false);
    EXPECT_EQ(section["disableAds"], false);
    EXPECT_EQ(section["useTestAds"], false);
    EXPECT_EQ(section["appVersion"], "2.0");
    EXPECT_EQ(section["results"], (nlohmann::json{{"resultBanner", "none"},
                                                  {"resultInt", "opening"},
                                                  {"resultIntOT", "requested"},
                                                  {"resultIRV", "requested"},
                                                  {"resultRV", "failedToLoad"},
                                                  {"resultOpenAd", "requested"}}));
    EXPECT_EQ(section["isBannerVisible"], false);
    EXPECT_EQ(section["isShowingAppOpenAd"], false);
    ASSERT_EQ(section["pendingRetries"].size(), 1u);
    EXPECT_EQ(section["pendingRetries"][0]["kind"], "rewarded");
    EXPECT_EQ(section["delayInAds"], 30.0);
    EXPECT_EQ(section["firstAdCount"], 1);
    EXPECT_EQ(section["bigAdCount"], 0);
    EXPECT_EQ(section["lastAdsShownedTime"], OrbBridge::lastAdsShownedTime);
    EXPECT_EQ(
        section["overlay"],
        (nlohmann::json{{"kind", "interstitial"}, {"secondsLeft", 2.5}, {"canClose", false}}));
    EXPECT_EQ(section["bigAdVisible"], false);
    // One load, as no time has been advanced and the retry listed above has not fired.
    EXPECT_EQ(section["requests"]["rewarded"], (nlohmann::json{{"loads", 1}, {"shows", 0}}));
    EXPECT_EQ(section["requests"]["appOpen"], (nlohmann::json{{"loads", 1}, {"shows", 0}}));
    EXPECT_EQ(section["requests"]["banner"], (nlohmann::json{{"loads", 0}, {"shows", 0}}));
    // One entry for each kind, including those without any request.
    EXPECT_EQ(section["requests"].size(), 6u);

    DestroyImmediate(run.controller().gameObject());
    // Asks for the key itself, because Section would index it and could not tell a missing section
    // from a null one.
    EXPECT_FALSE(run.engine().GetSystem<Inspector>().Dump().contains("ads"));
}

// The SDK's events arrive on its own thread; the controller's state changes only on the main
// thread, in the frame after. (Run under the thread sanitizer too.)
TEST(AdEventsFromTheSdkThread, ChangeNothingUntilTheMainThreadRunsThem) {
    AdsRun run;
    run.StartAdvertising();
    const AdHandle ad = run.sdk().Last(AdKind::Rewarded);
    ASSERT_TRUE(run.sdk().RaiseOnSdkThread(ad, Event::Loaded));
    EXPECT_NE(run.sdk().sdkThreadId(), std::this_thread::get_id());
    EXPECT_EQ(run.controller().resultRV, eEventResult::requested);
    // The one posted item is the Loaded event. The raise waited for the SDK's callback to return,
    // so this count does not depend on timing.
    EXPECT_EQ(run.engine().mainThread().Pending(), 1u);
    run.engine().StepFrames(1);
    EXPECT_EQ(run.controller().resultRV, eEventResult::loaded);

    // Notes the thread of every reward call, so one comparison proves both that it ran once and
    // that it ran on the main thread.
    std::vector<std::thread::id> rewardedOn;
    OrbBridge::ShowRewardedVideo([&] { rewardedOn.push_back(std::this_thread::get_id()); });
    ASSERT_TRUE(run.sdk().RaiseOnSdkThread(ad, Event::EarnedReward));
    EXPECT_TRUE(rewardedOn.empty());
    run.engine().StepFrames(1);
    EXPECT_EQ(rewardedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

// Leaves two items waiting, a finished load and a finished initialisation, then destroys the
// controller before any frame runs them. Both must come to nothing, and the SDK must be left
// without live advertisements.
TEST(AdEventsFromTheSdkThread, NothingArrivesAfterTheControllerWent) {
    AdsRun run;
    run.StartAdvertising();
    OrbBridge::ShowBanner();
    const std::vector<AdHandle> made = run.sdk().Live();
    // Four kinds requested at the start and the banner.
    ASSERT_EQ(made.size(), 5u);
    // Posted before the controller goes, run after: dropped.
    ASSERT_TRUE(run.sdk().RaiseOnSdkThread(run.sdk().Last(AdKind::Interstitial), Event::Loaded));
    ASSERT_TRUE(run.sdk().CompleteInitializeOnSdkThread({{"NetworkB", {true, ""}}}));
    DestroyImmediate(run.controller().gameObject());
    EXPECT_TRUE(run.sdk().Live().empty());
    EXPECT_EQ(GoogleAdMobController::instance, nullptr);
    run.engine().StepFrames(2);
    // Handling the completion would have started the second network, so zero shows that it was
    // dropped.
    EXPECT_EQ(run.sdk().secondNetworkInits, 0);
    // Destroy removed the callbacks, so each raise returns false and posts nothing, which the
    // empty queue below confirms.
    for (AdHandle ad : made) EXPECT_FALSE(run.sdk().RaiseOnSdkThread(ad, Event::Loaded));
    EXPECT_EQ(run.engine().mainThread().Pending(), 0u);
}

// The event was posted while its banner was current, but it runs when another has taken its place.
// Had it been applied by kind alone, the new banner would read as loaded and be shown before its
// own load finished.
TEST(AdEventsFromTheSdkThread, AnEventOfAReplacedAdvertisementIsDropped) {
    AdsRun run;
    run.StartAdvertising();
    OrbBridge::ShowBanner();
    const AdHandle old = run.sdk().Last(AdKind::Banner);
    // Its load completes on the SDK's thread just as the banner is hidden and asked for again.
    ASSERT_TRUE(run.sdk().RaiseOnSdkThread(old, Event::Loaded));
    OrbBridge::HideBanner();
    OrbBridge::ShowBanner();
    run.engine().StepFrames(1);
    // The state belongs to the second banner, whose load has not been answered.
    EXPECT_EQ(run.controller().resultBanner, eEventResult::requested);
    EXPECT_TRUE(run.sdk().shows.empty());
}

}  // namespace
}  // namespace pf::ads
