// The player's way from the start to the main scene through the simulated advertisements: the
// start-up sequence, the welcome and welcome-back pop-ups and what their videos pay, and a start
// with no advertisement and no settings server, which must still reach the main scene.
#include <gtest/gtest.h>

#include "ads/startup_run.h"
#include "crosspromo/orb_in_house_ads.h"
#include "platform/ui/canvas_group.h"

namespace pf::ads::testing {
namespace {

// Runs the app until the splash is down, with the app-open advertisement of a filled start
// watched through its button.
void ReachTheGreeting(StartupRun& run) {
    run.WaitForSettings();
    ASSERT_TRUE(run.StepUntil([&] { return run.Active("AdOverlay"); }, 5));
    EXPECT_GE(run.engine().time(), 3.0) << "the first advertisement waits 3 seconds";
    EXPECT_EQ(run.Manager()["sequenceStep"], "openAd");
    EXPECT_TRUE(run.Popup("splashimage"));
    run.WatchAdToTheEnd();
    ASSERT_TRUE(run.StepUntil([&] { return run.Manager()["sequenceStep"] == "done"; }, 1));
    EXPECT_FALSE(run.Popup("splashimage"));
}

// The logo scene, then the main scene once the first logo is in.
void ReachTheMainScene(StartupRun& run) {
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainScene"; }, 5)) << run.Scene();
    run.Step(2);
}

TEST(StartUpJourney, AFirstStartGreetsAfterTheAdvertisementsAndTheClaimPaysFifty) {
    StartupRun run;
    EXPECT_EQ(run.Manager()["sessioncount"], 1);
    ReachTheGreeting(run);
    EXPECT_TRUE(run.Popup("Welcomepopup"));
    EXPECT_FALSE(run.Popup("Welcomebackpoup"));

    run.Tap("AdManager/Welcomepopup/welcomeclaim");
    EXPECT_EQ(run.Diamonds(), 50);
    EXPECT_EQ(run.taskSteps, 1);
    EXPECT_FALSE(run.Popup("Welcomepopup"));
    EXPECT_EQ(run.Scene(), "Splash");
    EXPECT_TRUE(run.Popup("loadingimage")) << "the cover goes once the next scene runs";
    run.Step();
    EXPECT_FALSE(run.Popup("loadingimage"));
    ReachTheMainScene(run);
    EXPECT_EQ(run.Diamonds(), 50) << "no bonus is pending";
    EXPECT_EQ(run.Find("Canvas/panel_top/txt_diamond")->GetComponent<ui::Text>()->text(), "50");
}

TEST(StartUpJourney, TheDoubleClaimPaysOneHundredOnTheMainSceneOnceTheVideoHasPaid) {
    StartupRun run;
    ReachTheGreeting(run);
    run.Tap("AdManager/Welcomepopup/welcome2xclaim");
    EXPECT_EQ(run.Manager()["rewardtype"], AdManager::kRewardWelcomeDouble);
    ASSERT_TRUE(run.Active("AdOverlay/Skip")) << "a rewarded video plays";
    run.Step(10);
    EXPECT_EQ(run.Manager()["coinsadd"], 0) << "nothing before the video has paid";
    EXPECT_EQ(run.Scene(), "Start");

    run.WatchAdToTheEnd();
    EXPECT_EQ(run.Manager()["rewardtype"], 0);
    EXPECT_EQ(run.Diamonds(), 0) << "the bonus waits for the main scene";
    EXPECT_EQ(run.Manager()["coinsadd"], 1);
    EXPECT_EQ(run.taskSteps, 0);
    ReachTheMainScene(run);
    EXPECT_EQ(run.Diamonds(), 100);
    EXPECT_EQ(run.Manager()["coinsadd"], 0);
    EXPECT_EQ(run.taskSteps, 1);
}

TEST(StartUpJourney, ASecondStartWelcomesBackAndDecliningPaysNothing) {
    StartupRun run({.sessionsBefore = 1});
    EXPECT_EQ(run.Manager()["sessioncount"], 2);
    run.WaitForSettings();
    // The pop-up opens under the app-open advertisement, whose end the player may wait for.
    ASSERT_TRUE(run.StepUntil([&] { return run.Manager()["sequenceStep"] == "done"; }, 5));
    EXPECT_TRUE(run.Active("AdOverlay"));
    EXPECT_TRUE(run.Popup("Welcomebackpoup"));
    EXPECT_FALSE(run.Popup("Welcomepopup"));
    EXPECT_FALSE(run.Popup("nothanksbtn"));
    run.StepSeconds(2.9);
    EXPECT_FALSE(run.Popup("nothanksbtn")) << "the decline waits 3 seconds";
    run.StepSeconds(0.2);
    ASSERT_TRUE(run.Popup("nothanksbtn"));
    run.WatchAdToTheEnd();

    run.Tap("AdManager/Welcomebackpoup/nothanksbtn/welcomebackclaim");
    ReachTheMainScene(run);
    EXPECT_EQ(run.Diamonds(), 0);
    EXPECT_EQ(run.taskSteps, 0);
}

TEST(StartUpJourney, TheWelcomeBackVideoPaysOneHundredOnTheMainScene) {
    StartupRun run({.sessionsBefore = 4});
    ReachTheGreeting(run);
    run.Tap("AdManager/Welcomebackpoup/welcomebackvideo");
    EXPECT_EQ(run.Manager()["rewardtype"], AdManager::kRewardWelcomeBack);
    run.WatchAdToTheEnd();
    EXPECT_FALSE(run.Popup("Welcomebackpoup"));
    EXPECT_EQ(run.Diamonds(), 0);
    ReachTheMainScene(run);
    EXPECT_EQ(run.Diamonds(), 100);
    EXPECT_EQ(run.taskSteps, 1);
    EXPECT_EQ(run.Manager()["sessioncount"], 5);
}

// A video closed early pays nothing and its reward stays pending for the next one that pays.
TEST(StartUpJourney, AVideoSkippedOnTheMainScenePaysNothingAndTheNextOnePaysOnce) {
    StartupRun run;
    ReachTheGreeting(run);
    run.Tap("AdManager/Welcomepopup/welcomeclaim");
    ReachTheMainScene(run);
    ASSERT_EQ(run.Diamonds(), 50);
    // The rewarded video shown at the start is loaded again after a moment.
    run.StepSeconds(1);

    run.Tap("Canvas/panel_cotent/gamelist/games/watchtocoins");
    EXPECT_EQ(run.Manager()["rewardtype"], AdManager::kRewardVideoCoins);
    run.Tap("AdOverlay/Skip");
    run.StepSeconds(StartupRun::kAdSeconds + 0.5);
    EXPECT_FALSE(run.Active("AdOverlay"));
    EXPECT_EQ(run.Diamonds(), 50);
    EXPECT_EQ(run.Manager()["rewardtype"], AdManager::kRewardVideoCoins);

    run.StepSeconds(1);
    run.Tap("Canvas/panel_cotent/gamelist/games/watchtocoins");
    run.WatchAdToTheEnd();
    EXPECT_EQ(run.Diamonds(), 150);
    EXPECT_EQ(run.Manager()["rewardtype"], 0);
    EXPECT_EQ(run.taskSteps, 2);
    run.StepSeconds(1.5);  // the gems fly to the counter, which then rolls
    EXPECT_EQ(run.Find("Canvas/panel_top/txt_diamond")->GetComponent<ui::Text>()->text(), "150");
}

// With no advertisement filled the sequence goes straight on and every way out of the pop-ups
// that needs no video still leads to the main scene; so does one with advertising switched off.
TEST(StartUpJourney, WithoutAdvertisementsAndWithoutASettingsServerThePlayerIsNeverStuck) {
    struct Case {
        const char* name;
        StartupOptions options;
        const char* decline;
        int paid;
    };
    const Case cases[] = {
        {"first start, no fill",
         {.fill = adsdk::AdFill::NoFill},
         "AdManager/Welcomepopup/welcomeclaim",
         50},
        {"later start, no fill",
         {.fill = adsdk::AdFill::NoFill, .sessionsBefore = 1},
         "AdManager/Welcomebackpoup/nothanksbtn/welcomebackclaim",
         0},
        {"first start, advertising off",
         {.adsVisibility = 0},
         "AdManager/Welcomepopup/welcomeclaim",
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRun run(c.options);
        run.WaitForSettings();
        ASSERT_TRUE(run.StepUntil([&] { return run.Manager()["sequenceStep"] == "done"; }, 4));
        EXPECT_FALSE(run.Active("AdOverlay"));
        EXPECT_LT(run.engine().time(), 3.5);
        // The video asks for an advertisement that is not there; the pop-up stays.
        const std::string video = c.paid > 0 ? "AdManager/Welcomepopup/welcome2xclaim"
                                             : "AdManager/Welcomebackpoup/welcomebackvideo";
        run.Tap(video);
        run.StepSeconds(3);
        EXPECT_FALSE(run.Active("AdOverlay"));
        EXPECT_EQ(run.Scene(), "Start");
        run.Tap(c.decline);
        ReachTheMainScene(run);
        EXPECT_EQ(run.Diamonds(), c.paid);
    }
}

// Loading the start again (the puzzle's home button does) keeps the one manager and its count.
TEST(StartUpJourney, TheStartSceneLoadedAgainKeepsOneManagerAndGreetsAgain) {
    StartupRun run;
    ReachTheGreeting(run);
    run.Tap("AdManager/Welcomepopup/welcomeclaim");
    ReachTheMainScene(run);
    const AdManager* first = AdManager::Instance();

    ASSERT_TRUE(run.engine().LoadScene("Start"));
    run.Step(2);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(run.Manager()["sessioncount"], 1);
    int managers = 0;
    for (GameObject* root : run.engine().roots()) managers += root->name == "AdManager" ? 1 : 0;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(run.Manager()["sequenceStep"], "waiting");
    ASSERT_TRUE(run.StepUntil([&] { return run.Manager()["sequenceStep"] == "done"; }, 5));
    EXPECT_TRUE(run.Popup("Welcomepopup")) << "the first start's greeting, as the count says";
}

}  // namespace
}  // namespace pf::ads::testing

namespace pf::ads::testing {
namespace {

// Both logos fade in over a second; the main scene, loaded meanwhile, waits for the first.
TEST(LogoScene, TheMainSceneTakesOverOnlyOnceTheFirstLogoHasFadedIn) {
    StartupRun run({.firstScene = "Splash"});
    const auto alpha = [&](const char* path) {
        const GameObject* logo = run.Find(path);
        return logo != nullptr ? logo->GetComponent<ui::CanvasGroup>()->alpha : -1.0f;
    };
    run.Step();
    EXPECT_NEAR(alpha("Canvas/Logo1"), 0.0f, 0.05f);
    run.StepSeconds(0.5);
    EXPECT_NEAR(alpha("Canvas/Logo1"), 0.5f, 0.1f);
    EXPECT_NEAR(alpha("Canvas/Logo2"), 0.5f, 0.1f);
    EXPECT_EQ(run.Scene(), "Splash") << "loaded by now, but held";
    run.StepSeconds(0.4);
    EXPECT_EQ(run.Scene(), "Splash");
    ASSERT_TRUE(run.StepUntil([&] { return run.Scene() == "MainScene"; }, 0.3));
    EXPECT_GE(run.engine().time(), 1.0);
}

// A start that pays before the hub's bootstrap has loaded the profile adds to the stored
// balance (a player who kept the app's data but lost the start count).
TEST(StartUpJourney, TheWelcomeClaimAddsToTheStoredBalance) {
    StartupRun run({.storedDiamonds = 30, .adsVisibility = 0});
    ASSERT_TRUE(run.StepUntil([&] { return run.Popup("Welcomepopup"); }, 4));
    run.Tap("AdManager/Welcomepopup/welcomeclaim");
    EXPECT_EQ(run.Diamonds(), 80);
}

}  // namespace
}  // namespace pf::ads::testing

namespace pf::ads::testing {
namespace {

// The big in-house picture holds the sequence until the player closes it; the app-open
// advertisement and the greeting follow. (A built-in sprite stands in for a downloaded picture.)
TEST(StartUpJourney, TheGreetingWaitsForTheBigPictureToBeClosed) {
    StartupRun run;
    run.WaitForSettings();
    run.StepSeconds(2.5);
    ASSERT_NE(crosspromo::OrbInHouseAds::instance.get(), nullptr);
    crosspromo::OrbInHouseAds::instance->bigAdDataPortrait.sprite = "gift";
    ASSERT_TRUE(run.StepUntil([&] { return run.Manager()["sequenceStep"] == "bigAd"; }, 1));
    run.StepSeconds(5);
    EXPECT_EQ(run.Manager()["sequenceStep"], "bigAd");
    EXPECT_TRUE(run.Popup("splashimage"));
    EXPECT_FALSE(run.Active("AdOverlay"));

    run.Tap("OrbUI/BigAdPortrait/Card/ButtonCloseBigAd");
    run.StepSeconds(0.2);
    EXPECT_EQ(run.Manager()["sequenceStep"], "bigAd") << "a quarter of a second after it closed";
    ASSERT_TRUE(run.StepUntil([&] { return run.Active("AdOverlay"); }, 0.2));
    EXPECT_EQ(run.Manager()["sequenceStep"], "openAd");
    run.WatchAdToTheEnd();
    EXPECT_TRUE(run.Popup("Welcomepopup"));
}

}  // namespace
}  // namespace pf::ads::testing

namespace pf::ads::testing {
namespace {

// A greeting's video skipped and its pop-up then left another way: its reward goes with it, so
// no later video pays the bonus again or leads back to the logo scene.
TEST(StartUpJourney, LeavingAGreetingDropsTheRewardOfItsSkippedVideo) {
    struct Case {
        const char* name;
        int sessionsBefore;
        const char* video;
        const char* leave;
    };
    const Case cases[] = {
        {"welcome", 0, "AdManager/Welcomepopup/welcome2xclaim",
         "AdManager/Welcomepopup/welcomeclaim"},
        {"welcome back", 1, "AdManager/Welcomebackpoup/welcomebackvideo",
         "AdManager/Welcomebackpoup/nothanksbtn/welcomebackclaim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRun run({.sessionsBefore = c.sessionsBefore});
        run.WaitForSettings();
        ASSERT_TRUE(run.StepUntil([&] { return run.Manager()["sequenceStep"] == "done"; }, 5));
        run.WatchAdToTheEnd();
        run.StepSeconds(3);
        run.Tap(c.video);
        run.Tap("AdOverlay/Skip");
        EXPECT_NE(run.Manager()["rewardtype"], 0);
        run.Tap(c.leave);
        EXPECT_EQ(run.Manager()["rewardtype"], 0);
        ReachTheMainScene(run);
        const int paid = run.Diamonds();
        run.manager().OnRewardedEarned();
        run.Step(2);
        EXPECT_EQ(run.Scene(), "MainScene");
        EXPECT_EQ(run.Manager()["coinsadd"], 0);
        EXPECT_EQ(run.Diamonds(), paid);
    }
}

}  // namespace
}  // namespace pf::ads::testing
