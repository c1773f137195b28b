// The skins page and its unlock dialog in the hub scene: what a fresh install shows, buying, the
// trial across the day changes, choosing a skin, the free video and the ways out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hub/state/constant.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/ui/dialog_manager.h"
#include "hubscene/hub_run.h"
#include "hubscene/main_scene.h"
#include "hubscene/skins/skin_component.h"
#include "hubscene/skins/skin_palette.h"
#include "hubscene/skins/skin_status.h"
#include "hubscene/skins/skin_templates.h"
#include "hubscene/skins/skin_unlock.h"
#include "platform/core/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::hub::testing {
namespace {

// Plays the skins page and its unlock dialog through a running hub: taps on tiles and dialog
// buttons go in, and marks, captions, colours, the balance and DescribeSkins() are read back.
// WithSkins() supplies the setup that HubRun needs, and OpenSkins() must come next, since the
// tiles are looked up on the open page. Tapping a locked tile opens the dialog, which has to be
// given some time before its parts are used. A skin's stored status is 0 when owned, 1 when locked
// and 2 while on trial.
constexpr const char* kPage = "Canvas/panel_cotent/skin";
constexpr const char* kTile1 = "Canvas/panel_cotent/skin/Card/item1";
constexpr const char* kTile2 = "Canvas/panel_cotent/skin/Card/item2";
constexpr const char* kBackground = "Canvas/Background";

// The hub with the skins' templates, after `prepare` has stored what the test starts from.
std::function<void()> WithSkins(std::function<void()> prepare = {}) {
    // `prepare` is moved into the returned function, which outlives this call.
    return [prepare = std::move(prepare)] {
        RegisterSkinTemplates(Engine::current());
        if (prepare) prepare();
    };
}

// Opens the skins page, with the scene's background skinned as the hub skins it.
void OpenSkins(HubRun& run) {
    // Done before any test changes the skin, so the background's colour shows which skin the rest
    // of the scene follows.
    AddSkin(run.Find(kBackground), skins::kBackground.colors());
    MainScene::instance->onClickBottom("skin");
    run.Step();
    // Ends only this helper when it fails; the calling test goes on.
    ASSERT_TRUE(run.Active(kPage));
}

std::string Mark(HubRun& run, const std::string& tile) {
    return run.Find(tile + "/img_status")->GetComponent<ui::Image>()->sprite;
}
std::string Caption(HubRun& run, const std::string& tile) {
    return run.Find(tile + "/txt_status")->GetComponent<ui::Text>()->text();
}
Color BackgroundColor(HubRun& run) {
    return run.Find(kBackground)->GetComponent<ui::Image>()->color();
}

// The unlock dialog on top of the dialog stack, or null.
GameObject* UnlockDialog() {
    // A missing manager, an empty stack and a top dialog of another kind all give null, so a test
    // can use null to mean that the unlock dialog is closed.
    DialogManager* dialogs = DialogManager::instance.get();
    if (dialogs == nullptr || !dialogs->IsShow()) return nullptr;
    GameObject* top = dialogs->entries().back().child.get();
    return top != nullptr && top->GetComponent<SkinUnLock>() != nullptr ? top : nullptr;
}
// Gives null when the dialog is closed or has no such part. Callers use the result directly, so
// they should know the dialog is open first.
GameObject* DialogPart(const std::string& path) {
    GameObject* dialog = UnlockDialog();
    Transform* part = dialog != nullptr ? dialog->transform()->Find(path) : nullptr;
    return part != nullptr ? part->gameObject() : nullptr;
}

// Builds the entry DescribeSkins() is expected to give for one skin. The empty defaults become
// JSON null, which stands for a skin without a trial.
nlohmann::json SkinEntry(int status, bool inUse, nlohmann::json start = {},
                         nlohmann::json end = {}) {
    return {{"status", status}, {"inUse", inUse}, {"trialStart", start}, {"trialEnd", end}};
}

TEST(SkinsPage, AFreshInstallHasSkinOneInUseSkinTwoLockedAndItsFreeVideoReady) {
    HubRun run(WithSkins());
    OpenSkins(run);
    EXPECT_EQ(Mark(run, kTile1), "skin_mark_in_use");
    EXPECT_EQ(Caption(run, kTile1), "In use");
    EXPECT_EQ(Mark(run, kTile2), "skin_mark_locked");
    EXPECT_EQ(Caption(run, kTile2), "Locked");
    EXPECT_EQ(DescribeSkins(),
              nlohmann::json({{"1", SkinEntry(0, true)}, {"2", SkinEntry(1, false)}}));
    EXPECT_EQ(BackgroundColor(run), skins::kBackground.skin1);
    EXPECT_EQ(run.Find(std::string(kPage) + "/Card/m_videoTimer")->GetComponent<ui::Text>()->text(),
              "Free!");
    EXPECT_EQ(run.Hub()["curBtnType"], "skin");
}

TEST(SkinsPage, BuyingSkinTwoTakesItsPriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int diamonds;
        bool bought;
    };
    // The price is 100, so 99 is one short, 100 is just enough and leaves 0, and 250 leaves 150. A
    // new hub is built for each case.
    for (const Case& c : {Case{99, false}, Case{100, true}, Case{250, true}}) {
        SCOPED_TRACE(std::to_string(c.diamonds) + " diamonds");
        HubRun run(WithSkins([&] { PlayerPrefs::SetInt("LocalData_Diamond", c.diamonds); }));
        OpenSkins(run);
        run.Tap(kTile2);
        // Gives the dialog time to open before its parts are looked up.
        run.StepSeconds(0.4);
        ASSERT_NE(UnlockDialog(), nullptr);
        EXPECT_EQ(DialogPart("Card/m_skinPrice")->GetComponent<ui::Text>()->text(), "100");
        EXPECT_EQ(DialogPart("Card/m_skinIcon")->GetComponent<ui::Image>()->sprite,
                  "skin_preview_2");
        run.TapOn(DialogPart("Card/btn_buy"));
        run.Step();

        const nlohmann::json skinsNow = DescribeSkins();
        if (c.bought) {
            EXPECT_EQ(run.Diamonds(), c.diamonds - 100);
            // Buying also puts skin 2 in use; skin 1 stays owned with status 0.
            EXPECT_EQ(skinsNow,
                      nlohmann::json({{"1", SkinEntry(0, false)}, {"2", SkinEntry(0, true)}}));
            EXPECT_EQ(UnlockDialog(), nullptr);
            EXPECT_EQ(BackgroundColor(run), skins::kBackground.skin2);
            EXPECT_EQ(run.Find(std::string(kPage) + "/Card")->GetComponent<ui::Image>()->color(),
                      skins::kCard.skin2)
                << "the page recolours itself too";
            EXPECT_EQ(Mark(run, kTile1), "skin_mark_owned");
            EXPECT_EQ(Mark(run, kTile2), "skin_mark_in_use");
        } else {
            EXPECT_EQ(run.Diamonds(), 99);
            EXPECT_EQ(skinsNow,
                      nlohmann::json({{"1", SkinEntry(0, true)}, {"2", SkinEntry(1, false)}}));
            // Stops here when there is no toast, since the next line reads the first one.
            ASSERT_FALSE(run.Hub()["toasts"].empty());
            EXPECT_EQ(run.Hub()["toasts"][0], "Not enough diamonds");
            EXPECT_NE(UnlockDialog(), nullptr) << "the dialog stays for the trial";
            EXPECT_EQ(BackgroundColor(run), skins::kBackground.skin1);
            EXPECT_EQ(Mark(run, kTile2), "skin_mark_locked");
        }
    }
}

TEST(SkinsPage, ATrialStartedOnADayEndsAtTheFourthDayChangeAndSkinOneComesBack) {
    HubRun run(WithSkins());
    OpenSkins(run);
    run.Tap(kTile2);
    run.StepSeconds(0.4);
    run.TapOn(DialogPart("Card/btn_vedio"));
    run.Step();
    EXPECT_EQ(UnlockDialog(), nullptr);
    EXPECT_TRUE(run.Hub()["adSimulator"].is_null()) << "a trial shows no advertisement";
    EXPECT_EQ(run.Diamonds(), 0);
    // The trial's end is stored as its first day plus four, and starting it puts the skin in use
    // without taking diamonds.
    EXPECT_EQ(DescribeSkins()["2"], SkinEntry(2, true, "2026-03-02", "2026-03-06"));
    EXPECT_EQ(Caption(run, kTile2), "In use");
    EXPECT_EQ(BackgroundColor(run), skins::kBackground.skin2);

    // The four days that follow the start. The trial must survive the first three changes and end
    // at the fourth, which is the stored end day itself.
    const char* const resets[] = {"2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06"};
    for (const char* day : resets) {
        SCOPED_TRACE(day);
        // Moves the clock on by 86,400 seconds; the frame after it lets the hub notice the new
        // day.
        run.engine().clock().Advance(24 * 3600);
        run.Step();
        ASSERT_EQ(run.Hub()["LocalData_Timer"], day) << "the day changed";
        // On the last day the entry is already locked again, which is checked after the loop.
        if (std::string(day) != "2026-03-06") {
            EXPECT_EQ(DescribeSkins()["2"], SkinEntry(2, true, "2026-03-02", "2026-03-06"));
            EXPECT_EQ(BackgroundColor(run), skins::kBackground.skin2);
        }
    }
    EXPECT_EQ(DescribeSkins(),
              nlohmann::json({{"1", SkinEntry(0, true)}, {"2", SkinEntry(1, false)}}));
    EXPECT_EQ(BackgroundColor(run), skins::kBackground.skin1);

    // Leaves the page and opens it again, so the marks are read from a page shown after the trial
    // ended.
    MainScene::instance->onClickBottom("main");
    MainScene::instance->onClickBottom("skin");
    run.Step();
    EXPECT_EQ(Mark(run, kTile1), "skin_mark_in_use");
    EXPECT_EQ(Mark(run, kTile2), "skin_mark_locked");
}

TEST(SkinsPage, ChoosingASkinThatIsNotLockedPutsItInUseAndRaisesTheSkinEventEvenWhenInUse) {
    struct Case {
        const char* skinData;
        const char* tile;
        int inUse;
        const char* caption1;
        const char* caption2;
    };
    // The stored pair holds the status of skin 1, then of skin 2. In the last case skin 2 is on
    // trial and skin 1 is chosen: skin 2 goes out of use but keeps its trial, so its caption reads
    // "On trial".
    const Case cases[] = {
        {"0,1", kTile1, 1, "In use", "Locked"},
        {"0,0", kTile2, 2, "Owned", "In use"},
        {"0,2", kTile2, 2, "Owned", "In use"},
        {"0,2", kTile1, 1, "In use", "On trial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skinData) + ", " + c.tile);
        HubRun run(WithSkins([&] { PlayerPrefs::SetString("LocalData_SkinData", c.skinData); }));
        OpenSkins(run);
        int raised = 0;
        // Subscribed after the page is open, so only the tap is counted. It must be exactly one
        // event, even in the first case, where skin 1 is already in use.
        const Subscription counted(GlobalEventHandle::DoTransiformSkin, [&] { ++raised; });
        run.Tap(c.tile);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(UnlockDialog(), nullptr);
        EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), c.inUse);
        EXPECT_EQ(Mark(run, c.tile), "skin_mark_in_use");
        EXPECT_EQ(Caption(run, kTile1), c.caption1);
        EXPECT_EQ(Caption(run, kTile2), c.caption2);
    }
}

TEST(SkinsPage, TheDialogsCloseAndTheBackKeyChangeNothingAndLeadBackStepByStep) {
    // With 500 diamonds skin 2 could be bought, so an unchanged balance shows that closing the
    // dialog buys nothing.
    HubRun run(WithSkins([] { PlayerPrefs::SetInt("LocalData_Diamond", 500); }));
    OpenSkins(run);
    run.Tap(kTile2);
    run.StepSeconds(0.4);
    run.TapOn(DialogPart("Card/btn_close"));
    run.Step();
    EXPECT_EQ(UnlockDialog(), nullptr);

    run.Tap(kTile2);
    run.StepSeconds(0.4);
    ASSERT_NE(UnlockDialog(), nullptr);
    run.engine().input().QueueKey(KeyCode::Escape);
    run.Step(2);
    EXPECT_EQ(UnlockDialog(), nullptr);
    EXPECT_EQ(run.Hub()["curBtnType"], "skin") << "the back key closed only the dialog";
    EXPECT_EQ(run.Diamonds(), 500);
    EXPECT_EQ(DescribeSkins()["2"], SkinEntry(1, false));

    // With no dialog left to close, the same key now leaves the page for the main one.
    run.engine().input().QueueKey(KeyCode::Escape);
    run.Step(2);
    EXPECT_EQ(run.Hub()["curBtnType"], "main");
    MainScene::instance->onClickBottom("skin");
    run.Step();
    run.Tap(std::string(kPage) + "/Card/btn_return");
    run.Step();
    EXPECT_EQ(run.Hub()["curBtnType"], "main");
}

TEST(SkinsPage, ItsFreeVideoPaysAndThenCountsDown) {
    HubRun run(WithSkins());
    OpenSkins(run);
    run.Tap(std::string(kPage) + "/Card/m_video");
    ASSERT_EQ(run.Hub()["adSimulator"]["counter"], 5);
    // The frame limit makes an advertisement that never ends fail the checks below instead of
    // looping forever.
    for (int frame = 0; frame < 400 && !run.Hub()["adSimulator"].is_null(); ++frame) run.Step();
    run.Step();
    // This run starts with no diamonds, so the whole balance is the video's award.
    EXPECT_EQ(run.Diamonds(), Constant::CONSATNT_VEDIO_AWARDS);
    // The label that read "Free!" on a fresh install now shows a wait of ten minutes.
    EXPECT_EQ(run.Find(std::string(kPage) + "/Card/m_videoTimer")->GetComponent<ui::Text>()->text(),
              "10:00");
}

}  // namespace
}  // namespace pf::hub::testing
