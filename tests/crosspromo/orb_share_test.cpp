/*
 * Checks the coin rewards for two kinds of share and for the channel page by playing the player's
 * part. A test starts a reward, which puts its name in the static freeCreditType, then takes the
 * focus away, lets frames pass and gives it back; the return of focus is where the reward is paid
 * or refused. The outcome is read from the purse, the toast, the callback and the counts of quick
 * returns. A run builds its own engine, so purse, marks and statics begin afresh. The last test
 * covers the purse alone, without the share component.
 */
#include "crosspromo/orb_share.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/game_data.h"
#include "crosspromo/orb_ui.h"
#include "platform/app/app_settings.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace pf::crosspromo {
namespace {

constexpr const char* kChannel = "https://video.example/@maker?sub_confirmation=1";
constexpr const char* kStorePrefix = "https://store.example/details?id=";

// An engine with the cross-promotion interface (whose toast the rewards use) and the share
// rewards, as the start scene adds them.
class ShareRun {
public:
    // Settings are loaded before the components that use the channel address and store prefix, and
    // the toast's interface exists before the rewards that show messages on it. The frame at the
    // end lets the new objects start before a test uses OrbShare::instance.
    ShareRun() {
        engine_ = std::make_unique<Engine>();
        engine_->GetSystem<AppSettings>().LoadText(
            R"({"app":{"packageName":"com.maker.pebblefort"},"links":{"youtubeSubscribe":")" +
                std::string(kChannel) + R"(","storeAppPrefix":")" + kStorePrefix + R"("}})",
            "test settings");
        CreateOrbUI(*engine_);
        AddOrbShare(*engine_);
        engine_->StepFrames(1);
    }

    Engine& engine() { return *engine_; }
    OrbShare& share() { return *OrbShare::instance; }
    // Time is counted at 60 frames a second and a part of a frame is cut off, so 4 seconds is 240
    // frames.
    void Seconds(float seconds) { engine_->StepFrames(static_cast<int>(seconds * 60)); }
    // The player leaves for the share sheet or the channel page and comes back.
    void LeaveAndReturn(float awaySeconds) {
        engine_->SendFocus(false);
        Seconds(awaySeconds);
        // No frame follows the return of focus, so what a test reads next was done by the focus
        // call itself.
        engine_->SendFocus(true);
    }
    // The toast on screen; empty when none.
    std::string Toast() {
        OrbUI* ui = OrbUI::instance.get();
        if (ui == nullptr || !ui->objToastMsg->activeSelf()) return {};
        return ui->textToastMsg->text();
    }
    int gold() { return GameData::GetCurrency(eCurrencyType::gold); }

private:
    std::unique_ptr<Engine> engine_;
};

struct Kind {
    const char* name;
    std::function<void(std::function<void()>)> start;
    int coins;
    const char* rewarded;
    const char* tryAgain;
    // Takes the run because the two share counts are members of the OrbShare object, while the
    // channel's count is static.
    std::function<int(ShareRun&)> quickReturns;
    std::function<bool()> paid;
};

std::vector<Kind> Kinds() {
    return {
        {"group share", [](auto cb) { OrbShare::WhatsAppShare("G", std::move(cb)); }, 25,
         "Successfully Rewarded 25 Coins", "Must Share With Group, Try Again",
         [](ShareRun& run) { return run.share().whatsAppGCount; },
         [] { return OrbShare::IsWhatAppShared("G"); }},
        {"normal share", [](auto cb) { OrbShare::WhatsAppShare("N", std::move(cb)); }, 200,
         "Successfully Rewarded 200 Coins", "Must Share With Group, Try Again",
         [](ShareRun& run) { return run.share().whatsAppNCount; },
         [] { return OrbShare::IsWhatAppShared("N"); }},
        {"channel", [](auto cb) { OrbShare::OnYoutubeSubscribeBy(std::move(cb)); }, 1000,
         "You just rewarded 1,000 coins for subscribing our channel",
         "Must subscribe to channel, Try Again",
         [](ShareRun&) { return OrbShare::subscriptionCount; },
         [] { return OrbShare::IsSubscribeChannel(); }},
    };
}

TEST(OrbShare, ASlowReturnPaysOnceAndClearsTheAwaitedReward) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        ShareRun run;
        run.Seconds(5);  // well past the last reward time of a fresh run
        int called = 0;
        kind.start([&] { ++called; });
        EXPECT_FALSE(OrbShare::freeCreditType.empty());
        // The return comes about 9 s into the run, 5 waited and 4 away. That is late enough for
        // the shares, measured from the last reward time of 0, and for the channel, measured from
        // leaving.
        run.LeaveAndReturn(4);
        EXPECT_EQ(run.gold(), kind.coins);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(run.Toast(), kind.rewarded);
        EXPECT_TRUE(kind.paid());
        EXPECT_EQ(OrbShare::freeCreditType, "");
        // The moment of payment becomes the last reward time, and the clock has not moved since
        // the focus came back.
        EXPECT_FLOAT_EQ(OrbShare::nativeOutTime, Time::time());
        EXPECT_EQ(kind.quickReturns(run), 0);

        // Another return without a new start pays nothing.
        run.LeaveAndReturn(4);
        EXPECT_EQ(run.gold(), kind.coins);
        EXPECT_EQ(called, 1);
    }
}

TEST(OrbShare, AFirstQuickReturnAsksToTryAgainAndASecondQuickOnePays) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        ShareRun run;
        int called = 0;
        // A fresh run's last reward time is 0, so a share in its first seconds counts as soon,
        // as does a return within 3 s of leaving for the channel page.
        kind.start([&] { ++called; });
        run.LeaveAndReturn(1);
        EXPECT_EQ(run.Toast(), kind.tryAgain);
        EXPECT_EQ(run.gold(), 0);
        EXPECT_EQ(called, 0);
        EXPECT_FALSE(kind.paid());
        EXPECT_EQ(kind.quickReturns(run), 1);
        // A refusal clears the awaited reward too, so the player has to start again before another
        // return can count.
        EXPECT_EQ(OrbShare::freeCreditType, "");

        kind.start([&] { ++called; });
        // Still too soon by the clock, about 2 s into the run; what makes it pay is the quick
        // return already counted.
        run.LeaveAndReturn(1);
        EXPECT_EQ(run.Toast(), kind.rewarded);
        EXPECT_EQ(run.gold(), kind.coins);
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(kind.paid());
        // The shares count every quick return; the channel starts counting again once paid.
        EXPECT_EQ(kind.quickReturns(run), kind.coins == 1000 ? 0 : 2);
    }
}

TEST(OrbShare, AShareKindAlreadyPaidOnlyToastsAndPaysNothingOnReturn) {
    ShareRun run;
    run.Seconds(5);
    OrbShare::WhatsAppShare("G", [] {});
    run.LeaveAndReturn(4);
    ASSERT_EQ(run.gold(), 25);

    run.Seconds(5);
    int called = 0;
    // The mark for G is set by now, so no reward becomes awaited and the return below finds
    // nothing to judge.
    OrbShare::WhatsAppShare("G", [&] { ++called; });
    EXPECT_EQ(run.Toast(), "Already Rewarded for sharing");
    EXPECT_EQ(OrbShare::freeCreditType, "");
    run.LeaveAndReturn(4);
    EXPECT_EQ(run.gold(), 25);
    EXPECT_EQ(called, 0);
    // The other kind is still open.
    OrbShare::WhatsAppShare("N", [] {});
    run.LeaveAndReturn(4);
    EXPECT_EQ(run.gold(), 225);
}

TEST(OrbShare, FocusWithoutAStartedShareDoesNothing) {
    ShareRun run;
    run.Seconds(5);
    run.LeaveAndReturn(4);
    run.engine().SendFocus(true);
    EXPECT_EQ(run.gold(), 0);
    EXPECT_EQ(run.Toast(), "");
    // A return with nothing awaited must leave the last reward time alone; moving it would make a
    // share soon afterwards count as too quick.
    EXPECT_EQ(OrbShare::nativeOutTime, 0);
    EXPECT_EQ(OrbShare::subscriptionCount, 0);
    EXPECT_EQ(run.share().whatsAppGCount + run.share().whatsAppNCount, 0);
}

TEST(OrbShare, LosingFocusDoesNotJudgeTheAwaitedReward) {
    ShareRun run;
    run.Seconds(5);
    OrbShare::WhatsAppShare("N", [] {});
    run.engine().SendFocus(false);
    // The name ends in the kind's letter. It has to outlast the loss of focus, because the return
    // uses it to decide what to pay.
    EXPECT_EQ(OrbShare::freeCreditType, "WhatsAppShareN");
    EXPECT_EQ(run.gold(), 0);
}

TEST(OrbShare, ASharePreparesTheStoreLinkAndTheChannelOpensThroughTheLinkOpener) {
    ShareRun run;
    // Until a share starts, the link is the bare prefix; starting one appends the package name
    // given in the settings.
    EXPECT_EQ(run.share().Link, kStorePrefix);
    EXPECT_EQ(run.share().subject, "Install this amazing Game");
    OrbShare::WhatsAppShare("N", [] {});
    EXPECT_EQ(run.share().Link, std::string(kStorePrefix) + "com.maker.pebblefort");
    EXPECT_EQ(run.share().subject, "Hey! I'm playing this This awesome Game! Try this out \n");

    OrbShare::OnYoutubeSubscribeBy([] {});
    EXPECT_EQ(run.engine().GetSystem<LinkOpener>().opened(), std::vector<std::string>{kChannel});
    // One awaited name is held at a time, so the channel replaces the share that was still
    // waiting.
    EXPECT_EQ(OrbShare::freeCreditType, "YouTubeBy");
}

TEST(OrbShare, TheMarksAreStoredStringsAndASecondObjectStandsDown) {
    ShareRun run;
    OrbShare* first = &run.share();
    AddOrbShare(run.engine());
    run.engine().StepFrames(1);
    EXPECT_EQ(OrbShare::instance.get(), first);

    OrbShare::SetIsWhatAppShare("G", "true");
    EXPECT_EQ(PlayerPrefs::GetString("IsWhatAppShareG"), "true");
    OrbShare::SetSubscriptionOnOverCount();
    EXPECT_EQ(PlayerPrefs::GetString("IsSubscribeChannel"), "true");
    // The mark is judged by its text: a stored "false" counts as not subscribed although the key
    // exists.
    OrbShare::SetIsSubscribeChannelTo("false");
    EXPECT_FALSE(OrbShare::IsSubscribeChannel());
}

TEST(OrbShare, TheDeviceSectionShowsThePurseTheAwaitedRewardAndTheQuickReturns) {
    ShareRun run;
    OrbShare::WhatsAppShare("G", [] {});
    run.LeaveAndReturn(1);  // too soon: a quick return
    OrbShare::OnYoutubeSubscribeBy([] {});
    // Written straight to the store, past GameData, to show that the dump reads the same stored
    // purse.
    PlayerPrefs::SetInt("GAMEKEY4COINS", 70);
    const nlohmann::json device = run.engine().GetSystem<Inspector>().Dump()["device"];
    EXPECT_EQ(device["gold"], 70);
    EXPECT_EQ(device["freeCreditType"], "YouTubeBy");
    EXPECT_EQ(device["whatsAppGCount"], 1);
    EXPECT_EQ(device["whatsAppNCount"], 0);
    EXPECT_EQ(device["subscriptionCount"], 0);
}

TEST(GameData, BothKindsShareOneStoredPurseAndSumsHoldAtTheIntRange) {
    Engine engine;
    EXPECT_EQ(GameData::GetCurrency(eCurrencyType::coins), 0);
    GameData::SetCurrency(eCurrencyType::coins, 40);
    EXPECT_EQ(GameData::GetCurrency(eCurrencyType::gold), 40);
    GameData::AddGold(25);
    GameData::AddGold(200);
    EXPECT_EQ(PlayerPrefs::GetInt("GAMEKEY4COINS"), 265);

    // Adding 1000 to a purse 10 below the limit would overflow an int; the sum has to stop at
    // INT_MAX instead of wrapping round to a negative purse.
    PlayerPrefs::SetInt("GAMEKEY4COINS", INT_MAX - 10);
    GameData::AddGold(1000);
    EXPECT_EQ(GameData::GetCurrency(eCurrencyType::gold), INT_MAX);
}

}  // namespace
}  // namespace pf::crosspromo
