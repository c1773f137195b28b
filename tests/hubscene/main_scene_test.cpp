// The hub scene on its own: which page each button and carousel page opens, the gem flight and
// the rolling counter, the saved-game slot, the free video through the simulated advertisement,
// the back key over dialogs, the day's reset and what the dump reports.
#include <gtest/gtest.h>

#include <string>

#include "hub/state/constant.h"
#include "hub/state/gm.h"
#include "hub/ui/dialog_manager.h"
#include "hub/ui/page_view.h"
#include "hubscene/hub_run.h"
#include "hubscene/main_scene.h"
#include "hubscene/mini_game.h"
#include "platform/app/app_settings.h"
#include "platform/app/application.h"
#include "platform/core/input.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub::testing {
namespace {

constexpr const char* kCarousel = "Canvas/panel_cotent/gamelist/games/gameview";
constexpr const char* kContent = "Canvas/panel_cotent/gamelist/content";

void ShowCarouselPage(HubRun& run, int page) {
    auto* carousel = run.Find(kCarousel)->GetComponent<PageView>();
    ASSERT_NE(carousel, nullptr);
    // The tests tap the carousel after the single frame that follows, so the page has to be in
    // place by then, without waiting for a scroll.
    carousel->ScrollToPage(page, {}, false);
    run.Step();
}

// The mini-game boards shown in the content area.
int ShownBoards(HubRun& run) {
    // Counts by each board's own active flag, and the component check leaves out other children of
    // the content area.
    int shown = 0;
    for (Transform* child : run.Find(kContent)->transform()->children()) {
        GameObject* board = child->gameObject();
        if (board->activeSelf() && board->GetComponent<MiniGame>() != nullptr) ++shown;
    }
    return shown;
}

TEST(HubScene, TheCarouselsPagesOpenTheirGamesGuideAndLevelMap) {
    struct Case {
        int page;
        bool guideSeen;
        std::string opens;  // the page shown, or the board in the content area
        // The number of the game that must be running, or 0 when the tap opens a page instead of a
        // game.
        int running;
    };
    // Page 1 appears twice because the stored flag decides its target: the guide G00103 at first,
    // game 1 itself once the guide has been seen. Page 0 starts game 2 directly, and page 2 opens
    // a page without starting a game.
    const Case cases[] = {
        {0, false, "G002", 2},
        {1, false, "G00103", 0},
        {1, true, "G001", 1},
        {2, false, "G003", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + (c.guideSeen ? " after the guide" : ""));
        // The flag is stored before the scene is built, and each case has its own hub so that it
        // can't leak into the next.
        HubRun run([&] {
            if (c.guideSeen) PlayerPrefs::SetInt(MainScene::kGuideKey, 1);
        });
        ShowCarouselPage(run, c.page);
        run.Tap(kCarousel);
        run.Step();
        // One dump serves all the checks of a case, so they describe the same moment.
        const nlohmann::json hub = run.Hub();
        EXPECT_EQ(hub["gameRunning"], c.running);
        // A running game stays within the main page: the button type remains "main", and a board
        // and the return button take the carousel's place. An opened page hides the whole game
        // list instead.
        if (c.running != 0) {
            EXPECT_EQ(hub["curBtnType"], "main");
            EXPECT_EQ(ShownBoards(run), 1);
            EXPECT_FALSE(run.Active(kCarousel));
            EXPECT_TRUE(run.Active("Canvas/panel_cotent/gamelist/m_btn_return"));
        } else {
            EXPECT_EQ(hub["curBtnType"], c.opens);
            EXPECT_TRUE(run.Active("Canvas/panel_cotent/" + c.opens));
            EXPECT_FALSE(run.Active("Canvas/panel_cotent/gamelist"));
        }
    }
}

TEST(HubScene, TheGuidesPlayButtonStoresItsFlagAndStartsGameOne) {
    HubRun run;
    ShowCarouselPage(run, 1);
    run.Tap(kCarousel);
    run.Tap("Canvas/panel_cotent/G00103/Card/btn_play");
    run.Step();
    // The fallback of 0 means that a flag never stored would fail here. With it stored, page 1
    // goes straight to the game, as the case table above shows.
    EXPECT_EQ(PlayerPrefs::GetInt(MainScene::kGuideKey, 0), 1);
    EXPECT_EQ(run.Hub()["gameRunning"], 1);
    EXPECT_FALSE(run.Active("Canvas/panel_cotent/G00103"));
}

TEST(HubScene, ThePageShownAlreadyChangesNothingButMainLeavesARunningGame) {
    HubRun run;
    MainScene& scene = *MainScene::instance.get();
    const Vector2 barAtRest = run.Position("Canvas/m_img_buttons");
    // Main is already shown and no game is running, so the call must leave the bar and the
    // carousel as they are.
    scene.onClickBottom("main");
    run.Step();
    EXPECT_EQ(run.Position("Canvas/m_img_buttons").x, barAtRest.x);
    EXPECT_TRUE(run.Active(kCarousel));

    scene.onClickBottom("task");
    run.Step();
    EXPECT_EQ(run.Hub()["curBtnType"], "task");
    EXPECT_TRUE(run.Active("Canvas/panel_cotent/task"));
    // Only the pages visited so far exist: a page is created when it is first opened, not with the
    // hub.
    EXPECT_EQ(run.Hub()["pages"]["created"], nlohmann::json({"main", "task"}));
    // The bar is already at its full distance of 500 after one frame, whereas its return below is
    // given 0.6 seconds and compared with a tolerance.
    EXPECT_FLOAT_EQ(run.Position("Canvas/m_img_buttons").x, barAtRest.x - 500);
    EXPECT_FALSE(run.Active("Canvas/panel_cotent/gamelist"));
    scene.onClickBottom("task");
    EXPECT_EQ(run.Hub()["curBtnType"], "task");

    scene.onClickBottom("main");
    run.StepSeconds(0.6);
    EXPECT_TRUE(run.Active(kCarousel));
    EXPECT_NEAR(run.Position("Canvas/m_img_buttons").x, barAtRest.x, 0.01);

    ShowCarouselPage(run, 0);
    run.Tap(kCarousel);
    ASSERT_EQ(run.Hub()["gameRunning"], 2);
    // The button type is still "main" while game 2 runs, so this is the same call that did nothing
    // at the start. The running game is what makes it act.
    scene.onClickBottom("main");
    run.StepSeconds(0.6);
    EXPECT_EQ(run.Hub()["gameRunning"], 0) << "main again leaves the game";
    EXPECT_TRUE(run.Active(kCarousel));
    EXPECT_NEAR(run.Position("Canvas/m_img_buttons").x, barAtRest.x, 0.01);
}

TEST(HubScene, ASavedGameOpensTheHubInsideItWithTheButtonsOutOfView) {
    Vector2 bar, video, skin;
    {
        // The inner scope ends this hub before the next one starts, since the engine and the scene
        // are reached through global pointers. Only the three rest positions outlive it, as the
        // base for the offsets below.
        HubRun fresh;
        bar = fresh.Position("Canvas/m_img_buttons");
        video = fresh.Position("Canvas/m_btn_video");
        skin = fresh.Position("Canvas/m_btn_skin");
    }
    // Stores game 2 as the saved one before the scene is built, so the hub has to open inside it
    // without a tap.
    HubRun run([] { PlayerPrefs::SetInt("LocalData_GameId", 2); });
    EXPECT_EQ(run.Hub()["gameRunning"], 2);
    EXPECT_FALSE(run.Active(kCarousel));
    // Each control leaves by its own side: the bar by 500 to the left, the video button by 300 to
    // the right and the skin button by 300 down.
    EXPECT_FLOAT_EQ(run.Position("Canvas/m_img_buttons").x, bar.x - 500);
    EXPECT_FLOAT_EQ(run.Position("Canvas/m_btn_video").x, video.x + 300);
    EXPECT_FLOAT_EQ(run.Position("Canvas/m_btn_skin").y, skin.y - 300);
}

TEST(HubScene, TenGemsFlyAndTheCounterRollsOnlyOnceTheLastHasArrived) {
    HubRun run([] { PlayerPrefs::SetInt("LocalData_Diamond", 1200); });
    EXPECT_EQ(run.Hub()["diamondShown"], "1,200");
    GM::GetInstance().AddDiamond(50, true);
    run.Step();
    EXPECT_EQ(run.Hub()["gemsFlying"], 10);
    // After 0.8 seconds the counter still shows the old amount; 0.2 seconds later the gems are
    // gone, and the 30 frames that follow let it roll from 1,200 to 1,250.
    run.StepSeconds(0.8);
    EXPECT_EQ(run.Hub()["diamondShown"], "1,200") << "the gems are still on their way";
    run.StepSeconds(0.2);
    EXPECT_EQ(run.Hub()["gemsFlying"], 0);
    run.Step(30);
    EXPECT_EQ(run.Hub()["diamondShown"], "1,250");

    // Spending sends no gems, so the counter has only the roll itself to finish: 1,250 - 250 =
    // 1,000 within 31 frames.
    GM::GetInstance().ConsumeGEM(250);
    run.Step(31);
    EXPECT_EQ(run.Hub()["diamondShown"], "1,000") << "a payment rolls at once";
    EXPECT_EQ(run.Hub()["gemsFlying"], 0);
}

TEST(HubScene, TheFreeVideoPlaysInTheSimulatorPaysAndCountsDownAgain) {
    HubRun run;
    EXPECT_EQ(run.Hub()["isWatch"], true) << "a first start has its free video at once";
    run.Tap("Canvas/m_btn_video");
    ASSERT_EQ(run.Hub()["adSimulator"]["counter"], 5);
    run.StepSeconds(2);
    EXPECT_EQ(run.Hub()["adSimulator"]["counter"], 3);
    EXPECT_EQ(run.Diamonds(), 0) << "nothing before the end";
    // The counter stands at 3 seconds here; the limit of 240 frames ends the loop if the simulator
    // never closes.
    for (int frame = 0; frame < 240 && !run.Hub()["adSimulator"].is_null(); ++frame) run.Step();
    ASSERT_TRUE(run.Hub()["adSimulator"].is_null());
    // The balance was 0 before the end, so it must now equal the award and nothing more.
    EXPECT_EQ(run.Diamonds(), Constant::CONSATNT_VEDIO_AWARDS);
    run.Step();
    EXPECT_EQ(run.Hub()["isWatch"], false);
    EXPECT_EQ(run.Hub()["videoTimerText"], "10:00");

    run.Tap("Canvas/m_btn_video");
    run.Step();
    EXPECT_TRUE(run.Hub()["adSimulator"].is_null()) << "not due yet";
    const nlohmann::json toasts = run.Hub()["toasts"];
    // Must come before the element access, because reading index 0 of an empty constant array is
    // not allowed.
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts[0], "The free video isn't ready yet");
}

TEST(HubScene, TheBackKeyClosesOnlyTheTopDialog) {
    HubRun run;
    DialogManager& dialogs = *DialogManager::instance.get();
    // Two bare elements are enough, as this test looks only at the order of the dialogs and not at
    // their contents.
    GameObject* first = ui::AddElement(nullptr, "first", ui::Layout::Centre({400, 400}));
    GameObject* second = ui::AddElement(nullptr, "second", ui::Layout::Centre({400, 400}));
    dialogs.show(first, false);
    dialogs.show(second, false);
    run.Step();
    ASSERT_EQ(run.Hub()["dialogs"].size(), 2u);
    run.engine().input().QueueKey(KeyCode::Escape);
    run.Step();
    const nlohmann::json left = run.Hub()["dialogs"];
    ASSERT_EQ(left.size(), 1u);
    // The last dialog shown is the first to go, so one key press leaves the earlier one open.
    EXPECT_EQ(left[0]["name"], "first");
    EXPECT_EQ(run.Hub()["curBtnType"], "main") << "the page's own action did not run";
}

TEST(HubScene, TheSettingsOpenAsADialogWithTheMakersGamesAndTheFeedbackMail) {
    // The settings file has to be loaded before the scene is built, as the mail address and the
    // store page come from it.
    HubRun run([] {
        ASSERT_TRUE(Engine::current().GetSystem<AppSettings>().Load(std::string(PF_ASSETS_DIR) +
                                                                    "/settings.json"));
    });
    run.Tap("Canvas/panel_top/m_btn_setting");
    run.StepSeconds(0.4);
    DialogManager& dialogs = *DialogManager::instance.get();
    ASSERT_EQ(dialogs.entries().size(), 1u);
    Transform* card = dialogs.entries().back().child->transform()->Find("Card");
    ASSERT_NE(card, nullptr);
    // The mail is tapped before the games because the list of opened links is compared in order.
    run.TapOn(card->Find("btn_mail")->gameObject());
    run.TapOn(card->Find("btn_games")->gameObject());
    EXPECT_EQ(run.engine().GetSystem<LinkOpener>().opened(),
              (std::vector<std::string>{
                  "mailto:feedback@pebblefort.example?subject=Pebble%20Fort%20feedback",
                  "https://play.google.com/store/apps/developer?id=Pebble+Fort"}));
    run.TapOn(card->Find("btn_close")->gameObject());
    run.Step();
    EXPECT_FALSE(dialogs.IsShow());
    EXPECT_EQ(run.Hub()["curBtnType"], "main");
}

TEST(HubScene, TheDumpReportsTheTopBarTheDayAndTheTimers) {
    HubRun run([] {
        // Stores the day before the virtual clock's start, so the hub must notice a new day and
        // reset during its first frames.
        PlayerPrefs::SetString("LocalData_Timer", "2026-03-01");
        PlayerPrefs::SetInt("LocalData_Lv", 3);
        PlayerPrefs::SetInt("LocalData_Diamond", 40);
    });
    const nlohmann::json hub = run.Hub();
    EXPECT_EQ(hub["curBtnType"], "main");
    EXPECT_EQ(hub["pageIdx"], 0);
    EXPECT_EQ(hub["gameRunning"], 0);
    EXPECT_EQ(hub["diamond"], 40);
    EXPECT_EQ(hub["diamondShown"], "40");
    EXPECT_EQ(hub["level"], 3);
    EXPECT_EQ(hub["dialogs"], nlohmann::json::array());
    EXPECT_EQ(hub["LocalData_Timer"], "2026-03-02") << "a later day reset on the first frame";
    EXPECT_EQ(hub["lastReset"], "2026-03-02T10:00:00");
    // The frames stepped for the splash cover have already added to the total time, while the
    // mini-game time stays 0 because no game was opened.
    EXPECT_GT(hub["gameTotalTime"].get<double>(), 0);
    EXPECT_EQ(hub["gameMiniTime"], 0);

    // A single point of experience must already show in the level bar, so the fill is a fraction
    // and not a count of whole levels.
    GM::GetInstance().AddExp(1);
    run.Step();
    EXPECT_GT(run.Hub()["expFill"].get<double>(), 0);
}

}  // namespace
}  // namespace pf::hub::testing
