// The advertising manager's rules in the start scene: the order of its reward checks, the
// interstitial's hold, the countdown pop-up's timings, rating, the pop-ups' delayed close
// buttons and their texts in the hub's languages.
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_texts.h"
#include "ads/orb_bridge.h"
#include "ads/startup_run.h"
#include "hub/state/configs.h"
#include "hub/state/language.h"
#include "platform/app/application.h"
#include "platform/ui/text.h"

namespace pf::ads::testing {
namespace {

std::string Text(StartupRun& run, const std::string& path) {
    const GameObject* object = run.Find(path);
    const ui::Text* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
    return text != nullptr ? text->text() : "<none>";
}

// Each check reads rewardtype as the checks before it left it, so one paid video pays one reward.
TEST(AdManagerRewards, OnePaidVideoPaysWhatTheRewardTypeNamesAndNothingElse) {
    struct Case {
        int rewardtype;
        int diamonds;     // paid at once
        int coinsadd;     // carried to the main scene
        int rewardAfter;  // rewardtype left
        int taskSteps;
        const char* scene;  // after the frame's end
    };
    // The video for coins pays 100 diamonds and counts a task step. The two welcome rewards pay
    // nothing at once: they set coinsadd to 1 and lead to the logo scene. The countdown video
    // counts a task step and pays no currency.
    const Case cases[] = {
        {AdManager::kRewardNone, 0, 0, 0, 0, "Start"},
        {AdManager::kRewardVideoCoins, 100, 0, 0, 1, "Start"},
        {AdManager::kRewardWelcomeBack, 0, 1, 0, 0, "Splash"},
        {AdManager::kRewardWelcomeDouble, 0, 1, 0, 0, "Splash"},
        {AdManager::kRewardCountdownVideo, 0, 0, 0, 1, "Start"},
        // Owned elsewhere and not registered: pending until its owner pays it.
        {AdManager::kRewardFinishDialog, 0, 0, AdManager::kRewardFinishDialog, 0, "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rewardtype " + std::to_string(c.rewardtype));
        // A new run for every row, so that no reward, task step or scene change of one case
        // reaches the next.
        StartupRun run;
        run.Step();
        AdManager& manager = run.manager();
        manager.rewardtype = c.rewardtype;
        // An interstitial of the countdown ran before: it earns no bonus for a later video.
        manager.Rewardintertype = 1;
        // Called directly, without playing a video, so the case tests the reward checks alone.
        manager.OnRewardedEarned();
        EXPECT_EQ(run.Diamonds(), c.diamonds);
        EXPECT_EQ(manager.coinsadd, c.coinsadd);
        EXPECT_EQ(manager.rewardtype, c.rewardAfter);
        EXPECT_EQ(run.taskSteps, c.taskSteps);
        // The payments above are checked before this step because they happen within the call; the
        // scene change needs the frame to end.
        run.Step();
        EXPECT_EQ(run.Scene(), c.scene);
    }
}

TEST(AdManagerRewards, TheOtherPartsOfTheAppPayTheirOwnTypes) {
    StartupRun run;
    run.Step();
    int finishPaid = 0;
    // The owner of a reward type registers its payment here and must set rewardtype back itself.
    // If the type stayed, the second reward below would pay again.
    AdManager::rewardActions[AdManager::kRewardFinishDialog] = [&] {
        ++finishPaid;
        AdManager::Instance()->rewardtype = AdManager::kRewardNone;
    };
    AdManager& manager = run.manager();
    manager.rewardtype = AdManager::kRewardFinishDialog;
    manager.OnRewardedEarned();
    manager.OnRewardedEarned();
    EXPECT_EQ(finishPaid, 1) << "a second reward with the type back at 0 pays nothing";
    EXPECT_EQ(manager.rewardtype, AdManager::kRewardNone);
}

TEST(AdManagerInterstitial, TwoRequestsWithinFifteenSecondsForwardOnlyTheFirst) {
    StartupRun run;
    run.WaitForSettings();
    AdManager& manager = run.manager();
    // The counter is static and the start-up may already have raised it, so the test compares with
    // this value instead of 0.
    const int before = OrbBridge::firstAdCount;
    // Empties the captured log, so that the "Show Ad" found below comes from this request.
    run.log.Take();
    manager.ShowInterstitial();
    EXPECT_EQ(OrbBridge::firstAdCount, before + 1);
    EXPECT_FALSE(manager.Showmainad);
    EXPECT_TRUE(run.log.Contains(LogLevel::Error, "Show Ad"));
    run.StepSeconds(14.9);
    manager.ShowInterstitial();
    EXPECT_EQ(OrbBridge::firstAdCount, before + 1) << "held for 15 seconds";
    run.StepSeconds(0.2);
    EXPECT_TRUE(manager.Showmainad);
    manager.ShowInterstitial();
    EXPECT_EQ(OrbBridge::firstAdCount, before + 2);
}

// The count starts at 5. The first tick comes after one second and the later ones every half
// second: 4 at 1.0, 3 at 1.5, 2 at 2.0, 1 at 2.5, and at 3.0 the pop-up closes and the
// interstitial is requested.
TEST(AdManagerCountdown, TheLabelCountsDownAndTheInterstitialIsAskedForAtThreeSeconds) {
    StartupRun run;
    run.WaitForSettings();
    run.Step();
    AdManager& manager = run.manager();
    const int before = OrbBridge::firstAdCount;
    manager.Showrewardintpopup();
    EXPECT_TRUE(run.Popup("Rewardinterpopup"));
    struct Moment {
        double at;  // seconds after the pop-up opened
        const char* label;
        bool open;
    };
    // The moments lie 0.05 to 0.1 seconds away from a tick, which leaves room for the length of a
    // frame. Before the first tick the label is empty.
    const Moment moments[] = {
        {0.9, "", true},
        {1.05, "ad starts in: 4", true},
        {1.45, "ad starts in: 4", true},
        {1.55, "ad starts in: 3", true},
        {2.05, "ad starts in: 2", true},
        {2.55, "ad starts in: 1", true},
        {2.95, "ad starts in: 1", true},
    };
    const double opened = run.engine().time();
    for (const Moment& m : moments) {
        while (run.engine().time() - opened < m.at) run.Step();
        SCOPED_TRACE(m.at);
        EXPECT_EQ(run.Manager()["countdownText"], m.label);
        EXPECT_EQ(run.Popup("Rewardinterpopup"), m.open);
        EXPECT_EQ(OrbBridge::firstAdCount, before);
    }
    while (run.engine().time() - opened < 3.05) run.Step();
    EXPECT_FALSE(run.Popup("Rewardinterpopup"));
    // The count is back at 5, ready for the next opening, and Rewardintertype records that the
    // countdown led to an interstitial.
    EXPECT_EQ(manager.countnum, 5);
    EXPECT_EQ(manager.Rewardintertype, 1);
    EXPECT_EQ(OrbBridge::firstAdCount, before + 1);
    // Two more seconds show that the countdown has ended and does not ask again.
    run.StepSeconds(2);
    EXPECT_EQ(OrbBridge::firstAdCount, before + 1) << "one request";
}

// Choosing the video in the countdown pop-up stops the countdown: no interstitial follows it.
TEST(AdManagerCountdown, TheVideoOfferedInThePopupStopsTheCountdownAndClosesItWhenPaid) {
    StartupRun run;
    run.WaitForSettings();
    // The start-up sequence can show an advertisement of its own. It has to be finished and its
    // overlay closed first, or the taps and the counter below would be mixed up with it.
    ASSERT_TRUE(run.StepUntil([&] { return run.Manager()["sequenceStep"] == "done"; }, 5));
    if (run.Active("AdOverlay")) run.WatchAdToTheEnd();
    run.StepSeconds(1);  // the next rewarded video loads
    AdManager& manager = run.manager();
    const int before = OrbBridge::firstAdCount;
    manager.Showrewardintpopup();
    // Past the first tick at 1.0 but before the end at 3.0, so the countdown is really running
    // when the video is chosen.
    run.StepSeconds(1.2);
    run.Tap("AdManager/Rewardinterpopup/showrewardadinpopup");
    EXPECT_EQ(manager.rewardtype, AdManager::kRewardCountdownVideo);
    ASSERT_TRUE(run.Active("AdOverlay/Skip"));
    // Most of the video has passed but no reward has been earned yet, so the pop-up must still be
    // there; it closes with the payment.
    run.StepSeconds(StartupRun::kAdSeconds * 0.8);
    EXPECT_TRUE(run.Popup("Rewardinterpopup")) << "still open under the video";
    run.WatchAdToTheEnd();
    EXPECT_FALSE(run.Popup("Rewardinterpopup"));
    EXPECT_EQ(manager.rewardtype, 0);
    EXPECT_EQ(manager.countnum, 5);
    EXPECT_EQ(manager.Rewardintertype, 0);
    // The countdown had 1.8 seconds left when the video was tapped, so had it gone on, its request
    // would have come by now.
    run.StepSeconds(3);
    EXPECT_EQ(OrbBridge::firstAdCount, before) << "the countdown did not go on behind the video";
}

TEST(AdManagerPopups, CloseButtonsAppearLateAndRatingRemembersTheClick) {
    // No start-up advertisement comes over the pop-ups.
    StartupRun run({.adsVisibility = 0});
    run.Step();
    AdManager& manager = run.manager();
    EXPECT_EQ(run.Manager()["Rateclick"], 0);

    // Activating the object is enough to start the close button's delay: hidden at 2.9 seconds,
    // there at 3.1.
    manager.Ratepopup->SetActive(true);
    run.StepSeconds(2.9);
    EXPECT_FALSE(run.Active("AdManager/Ratepopup/callrateclose"));
    run.StepSeconds(0.2);
    EXPECT_TRUE(run.Active("AdManager/Ratepopup/callrateclose"));
    run.Tap("AdManager/Ratepopup/callrateclose");
    EXPECT_FALSE(run.Popup("Ratepopup"));
    // Closing is not rating, so the click count stays at 0.
    EXPECT_EQ(run.Manager()["Rateclick"], 0);

    // The second opening checks that the delay starts afresh, although the button was showing when
    // the pop-up was last closed.
    manager.Ratepopup->SetActive(true);
    run.Step();
    EXPECT_FALSE(run.Active("AdManager/Ratepopup/callrateclose")) << "hidden again each time";
    run.Tap("AdManager/Ratepopup/callRate");
    EXPECT_FALSE(run.Popup("Ratepopup"));
    EXPECT_EQ(run.Manager()["Rateclick"], 1);
    // The click is kept in the player preferences as well as in the manager, so it outlasts this
    // run of the app.
    EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kRateClickKey, 0), 1);
    // A reference to the live list, so the check after ShowMoregames sees the newly opened link
    // without asking again.
    const auto& opened = run.engine().GetSystem<LinkOpener>().opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://store.example/app?id=com.maker.pebblefort");

    manager.ShowMoregames();
    EXPECT_EQ(opened.back(), "https://store.example/dev?id=maker");

    manager.Showrewardintpopup();
    // This close button waits two seconds, not three: hidden at 1.9 and tapped at 2.1, while the
    // countdown still has 0.9 seconds to go.
    run.StepSeconds(1.9);
    EXPECT_FALSE(run.Active("AdManager/Rewardinterpopup/closerewardintpopup"));
    run.StepSeconds(0.2);
    run.Tap("AdManager/Rewardinterpopup/closerewardintpopup");
    EXPECT_FALSE(run.Popup("Rewardinterpopup"));
    EXPECT_EQ(manager.countnum, 5);
    // Now 4.1 seconds after opening, past the 3.0 at which an unstopped countdown would have set
    // Rewardintertype to 1.
    run.StepSeconds(2);
    EXPECT_EQ(manager.Rewardintertype, 0) << "closed: no interstitial";
}

TEST(AdManagerPopups, EveryTextIsInTheLanguageTableAndFollowsTheLanguage) {
    StartupRun run;
    run.Step();
    // Every key the advertising texts use must have an entry in the hub's table; the failure
    // message names the missing one.
    for (const char* key : texts::kAll) {
        EXPECT_TRUE(hub::Configs::TLanguages.ContainsKey(key)) << key;
    }
    EXPECT_EQ(Text(run, "AdManager/Welcomepopup/Title"), "Welcome!");
    EXPECT_EQ(Text(run, "AdManager/Welcomepopup/welcomeclaim/Text"), "Claim");
    hub::Language::GetInstance().Set(hub::Language::JAPANESE);
    // The pop-up is activated and a frame is run before its title is read in the new language.
    run.manager().Welcomepopup->SetActive(true);
    run.Step();
    EXPECT_EQ(Text(run, "AdManager/Welcomepopup/Title"), "ようこそ！");
    // Runs one tick directly instead of waiting a second: the count drops from 5 to 4, and the
    // label built around the number must be in the new language too.
    run.manager().countdownstart();
    EXPECT_EQ(run.Manager()["countdownText"], "広告開始まで：4");
}

}  // namespace
}  // namespace pf::ads::testing
