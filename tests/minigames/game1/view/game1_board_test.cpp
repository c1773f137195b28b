// Mini-game 1 in the hub scene, played through the pointer: the way in from the carousel and the
// guide, the guide move and its animation, a dragged life, a prop, game over with the finish
// dialog's refill and the result, and the board kept across leaving and a new start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "hub/state/gm.h"
#include "hub/ui/page_view.h"
#include "hubscene/dialogs/finish.h"
#include "hubscene/hub_run.h"
#include "hubscene/main_scene.h"
#include "minigames/game1/rules/game1_data_loader.h"
#include "minigames/game1/view/game1_manager.h"
#include "platform/core/input.h"
#include "platform/prefs/player_prefs.h"

namespace pf::game1::testing {
namespace {

using hub::testing::HubRun;
using nlohmann::json;

// Scene paths as the Inspector resolves them; a renamed object in the hub scene breaks these tests
// here.
constexpr const char* kCarousel = "Canvas/panel_cotent/gamelist/games/gameview";
constexpr const char* kBoard = "Canvas/panel_cotent/gamelist/content/G001";
constexpr const char* kDialogs = "Canvas/dialogs";

// Numbers 6 to 10 with no two equal neighbours: nothing a life of 1 to 3 makes merges.
std::string QuietBoardText() {
    std::string text;
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
        // Row 0 reads 6,7,8,9,10 and row 1 reads 8,9,10,6,7. The neighbours of a cell differ from
        // it by 1, 2, 3 and 4 modulo 5, so a raised cell can equal at most one of them. That makes
        // a pair, and a pair does not merge.
        const int n = 6 + (2 * Game1DataLoader::GetRow(i) + Game1DataLoader::GetCol(i)) % 5;
        text += (i == 0 ? "" : ",") + std::to_string(n);
    }
    return text;
}

// A game of mini-game 1 in the hub's slot, as a previous run left it.
void StoreSavedGame(const std::string& board, const std::string& lives, int score = 0) {
    // Both guide flags are set, so that the stored game opens directly and no guide board takes
    // its place.
    PlayerPrefs::SetInt("LocalData_guide_game01", 1);
    PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, 1);
    PlayerPrefs::SetInt("LocalData_GameId", Game1DataLoader::GAME_ID);
    PlayerPrefs::SetString("LocalData_OldGame", board);
    PlayerPrefs::SetString("LocalData_OldLife", lives);
    // The text holds three scores separated by commas. This game's is the first, which is the one
    // GetScore(GAME_ID) gives back.
    PlayerPrefs::SetString("LocalData_OldScore", std::to_string(score) + ",0,0");
}

// Plays the board as a user would, through queued pointer events, and reads the outcome from the
// Inspector's dump. Positions come from the dump too, so the tests do not depend on the layout.
class Game1Board {
public:
    explicit Game1Board(HubRun& run) : run_(run) {}

    // Each call makes a new dump. A json kept by a test is a snapshot and does not follow later
    // frames, which is how the tests compare before and after.
    json State() { return run_.engine().GetSystem<Inspector>().Dump()["game1"]; }

    void Tap(Vector2 at) {
        // Down and up go into separate frames, so that the press is handled before its release.
        run_.engine().input().QueuePointerDown(at);
        run_.Step();
        run_.engine().input().QueuePointerUp(at);
        run_.Step();
    }
    Vector2 Cell(int index) {
        // The entry is copied out, because the dump it belongs to is a temporary that is gone at
        // the end of this line.
        const json at = State()["cellScreen"][static_cast<size_t>(index)];
        return {at[0].get<float>(), at[1].get<float>()};
    }
    // Slot 0 is the front life, the one the next placement uses.
    Vector2 Life(int slot) {
        const json at = State()["lifeScreen"][static_cast<size_t>(slot)];
        return {at[0].get<float>(), at[1].get<float>()};
    }
    // A tap on a cell, then frames until every animation of the step has played.
    void Place(int index) {
        Tap(Cell(index));
        Settle();
    }
    void Settle() {
        // The limit of 600 frames turns an animation that does not end into a failed test instead
        // of a hang. The assertion below leaves only this helper; the calling test runs on.
        for (int i = 0; i < 600 && State()["busy"].get<bool>(); ++i) run_.Step();
        ASSERT_FALSE(State()["busy"].get<bool>());
    }
    std::vector<std::string> EventTypes() {
        std::vector<std::string> types;
        // The dump is held in a local, since looping directly over a member of a temporary would
        // read a destroyed object.
        const json state = State();
        for (const json& event : state["events"]) types.push_back(event["type"]);
        return types;
    }
    std::vector<std::string> Dialogs() {
        std::vector<std::string> names;
        const json hub = run_.Hub();
        for (const json& dialog : hub["dialogs"]) names.push_back(dialog["name"]);
        return names;
    }

private:
    // The run is borrowed, so it has to be declared before this helper and outlive it.
    HubRun& run_;
};

void OpenFromCarousel(HubRun& run) {
    auto* carousel = run.Find(kCarousel)->GetComponent<hub::PageView>();
    ASSERT_NE(carousel, nullptr);
    // The tap below hits whatever page is in the middle of the carousel, so this game's page is
    // brought there first and given a frame to settle.
    carousel->ScrollToPage(1, {}, false);
    run.Step();
    run.Tap(kCarousel);
    run.Step();
}

TEST(Game1Board, TheGuideLeadsIntoTheGameAndItsFirstMoveMergesSixCells) {
    HubRun run;
    Game1Board game(run);
    OpenFromCarousel(run);
    run.Tap("Canvas/panel_cotent/G00103/Card/btn_play");
    run.Step();
    ASSERT_TRUE(run.Active(kBoard));
    EXPECT_TRUE(run.Active(std::string(kBoard) + "/m_board/m_finger"));
    const json before = game.State();
    // The guide's board is fixed: cell 12 holds 1 and its neighbours hold 2. The first life, also
    // a 1, makes cell 12 a 2, and six 2s merge into one 3.
    EXPECT_EQ(before["map"][12], 1);
    EXPECT_EQ(before["bloodList"], json({1, 1, 1, 1, 1}));
    // Taken before the move, so that only the experience gained by it is compared.
    const int lvExp = hub::GM::GetInstance().Exp();

    game.Tap(game.Cell(12));
    EXPECT_TRUE(game.State()["busy"].get<bool>()) << "the life is on its way";
    game.Settle();

    const json after = game.State();
    EXPECT_EQ(after["m_score"], 100);
    EXPECT_EQ(hub::GM::GetInstance().Exp() - lvExp, 40);
    EXPECT_EQ(after["events"][0],
              json({{"type", "place"}, {"cell", 12}, {"life", 1}, {"before", 1}}));
    const json merge = after["events"][1];
    EXPECT_EQ(merge["type"], "merge");
    // The placed cell comes first, as the one the others merge into. Its neighbours 11, 13 and 7
    // follow, with 16 and 18 reached through them.
    EXPECT_EQ(merge["cells"], json({12, 11, 16, 13, 18, 7}));
    // These are the numbers just before the merge, so cell 12 already counts as 2, while the place
    // event above still reports it as 1.
    EXPECT_EQ(merge["before"], json({2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(merge["value"], 3);
    const std::vector<std::string> types = game.EventTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), "addLife"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "drop"), types.end());
    // Four lives were left and the merge brought one back.
    EXPECT_EQ(std::count_if(after["bloodList"].begin(), after["bloodList"].end(),
                            [](const json& life) { return life.get<int>() > 0; }),
              5);
    EXPECT_FALSE(run.Active(std::string(kBoard) + "/m_board/m_finger"));
    // The flag is stored once the guide's move is made, so the next start goes to an ordinary
    // board.
    EXPECT_EQ(PlayerPrefs::GetInt(Game1DataLoader::GUIDE_KEY, 0), 1);
    EXPECT_EQ(run.engine().GetSystem<Inspector>().Dump()["rewards"]["tasks"]["100102"]["value"], 1);
    // Every cell holds a number again and shows it.
    for (const json& n : after["map"]) EXPECT_GE(n.get<int>(), 1);
}

TEST(Game1Board, TheFrontLifeDraggedOntoACellIsPlacedThereAndLetGoOffTheBoardGoesBack) {
    HubRun run([] { StoreSavedGame(QuietBoardText(), "1,2,3,1,2"); });
    Game1Board game(run);
    ASSERT_TRUE(run.Active(kBoard)) << "the saved game opens with the hub";
    // The drag ends 150 units below the life it began on, away from the cells.
    const std::vector<Vector2> offBoard = {game.Life(0), {game.Life(0).x, game.Life(0).y - 150}};
    run.engine().input().QueuePointerDown(offBoard[0]);
    run.Step();
    // The pointer moves in ten parts with a frame after each, so that the game sees a drag and not
    // a jump.
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        run.engine().input().QueuePointerMove(
            {offBoard[0].x, offBoard[0].y + (offBoard[1].y - offBoard[0].y) * t});
        run.Step();
    }
    run.engine().input().QueuePointerUp(offBoard[1]);
    run.StepSeconds(0.5);
    // The order matters as much as the numbers: the life has to return to the front and not to the
    // end of the row.
    EXPECT_EQ(game.State()["bloodList"], json({1, 2, 3, 1, 2}));

    const Vector2 from = game.Life(0), to = game.Cell(7);
    const int before = game.State()["map"][7];
    run.engine().input().QueuePointerDown(from);
    run.Step();
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        run.engine().input().QueuePointerMove(
            {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        run.Step();
    }
    run.engine().input().QueuePointerUp(to);
    run.Step();
    game.Settle();
    // The front life is a 1, so cell 7 goes from 10 to 11, which equals no neighbour and merges
    // nothing. The other lives move up one place and leave the last slot empty.
    EXPECT_EQ(game.State()["map"][7], before + 1);
    EXPECT_EQ(game.State()["bloodList"], json({2, 3, 1, 2, 0}));
}

TEST(Game1Board, APropBoughtWithDiamondsClearsItsCellsAndThePanelGoesAgain) {
    HubRun run([] {
        StoreSavedGame(QuietBoardText(), "1,1,1,1,1");
        PlayerPrefs::SetInt("LocalData_Diamond", 250);
    });
    Game1Board game(run);
    // The player has 250 diamonds, so the tap on the dearer prop must leave nothing in hand.
    run.Tap(std::string(kBoard) + "/m_propPanel/btn_prop3");
    EXPECT_EQ(game.State()["m_curPropId"], 0) << "300 diamonds are more than the player has";

    run.Tap(std::string(kBoard) + "/m_propPanel/btn_prop2");
    EXPECT_EQ(game.State()["m_curPropId"], 2);
    EXPECT_TRUE(run.Active("Canvas/panel_handle"));
    EXPECT_TRUE(run.Active("Canvas/panel_handle/m_propPanel/btn_prop2"))
        << "the props stay within reach over the panel";

    // With a prop in hand, the same tap that would place a life uses the prop on that cell.
    game.Place(0);
    const json state = game.State();
    EXPECT_EQ(state["m_curPropId"], 0);
    // The second prop costs 200, which leaves 50 of the 250.
    EXPECT_EQ(hub::GM::GetInstance().Diamond(), 50);
    const json& use = state["events"];
    const auto prop =
        std::find_if(use.begin(), use.end(), [](const json& e) { return e["type"] == "useProp"; });
    ASSERT_NE(prop, use.end());
    // On the five by five board the row and the column have five cells each and share the corner:
    // 5 + 5 - 1 = 9.
    EXPECT_EQ((*prop)["cells"].size(), 9U) << "a corner's row and column";
    EXPECT_EQ(state["bloodList"], json({1, 1, 1, 1, 1})) << "a prop takes no life";
    EXPECT_FALSE(run.Active("Canvas/panel_handle"));
    EXPECT_TRUE(run.Active(std::string(kBoard) + "/m_propPanel/btn_prop2"));

    // Leaving the scene with a prop in hand: the row is in the hub's panel as both go.
    hub::GM::GetInstance().SetDiamond(500);
    run.Tap(std::string(kBoard) + "/m_propPanel/btn_prop2");
    ASSERT_TRUE(run.Active("Canvas/panel_handle/m_propPanel"));
    ASSERT_TRUE(run.engine().LoadSceneNow("Launcher"));
    run.Step(3);
    // The loader is a singleton that outlives the scene, so the prop in hand has to be cleared as
    // the scene goes.
    EXPECT_EQ(Game1DataLoader::GetInstance().CurPropId(), 0) << "an unpaid prop is not kept";
}

TEST(Game1Board, TheVideoPropArmsOnlyOnceItsVideoPaysAndCostsNoDiamonds) {
    HubRun run([] {
        StoreSavedGame(QuietBoardText(), "1,1,1,1,1");
        PlayerPrefs::SetInt("LocalData_Diamond", 40);
        // The manager must exist before the board asks it for a video, so it is added while the
        // run is being prepared.
        ads::AddAdManager(Engine::current(), {});
    });
    Game1Board game(run);
    ads::AdManager* manager = ads::AdManager::Instance();
    ASSERT_NE(manager, nullptr);
    run.Tap(std::string(kBoard) + "/m_propPanel/btn_prop1");
    EXPECT_EQ(manager->rewardtype, ads::AdManager::kRewardMiniGame1);
    EXPECT_EQ(game.State()["m_curPropId"], 0) << "a video not watched to its end pays nothing";
    // Nothing is armed yet, so this tap is an ordinary move. It uses one of the five lives, which
    // is why four are compared at the end.
    game.Place(12);
    EXPECT_EQ(game.State()["events"][0]["type"], "place") << "the tap placed a life";

    // The test plays the part of a video watched to its end: it names the reward waiting to be
    // paid and raises the earned event itself. The prop is armed after the next frame.
    manager->rewardtype = ads::AdManager::kRewardMiniGame1;
    manager->OnRewardedEarned();
    run.Step();
    EXPECT_EQ(manager->rewardtype, ads::AdManager::kRewardNone);
    EXPECT_EQ(game.State()["m_curPropId"], 1);
    const json lives = game.State()["bloodList"];
    game.Place(6);
    const json state = game.State();
    EXPECT_EQ(state["m_curPropId"], 0);
    // Both iterators come from the one local snapshot; taken from two dumps they would belong to
    // different containers.
    const auto use = std::find_if(state["events"].begin(), state["events"].end(),
                                  [](const json& e) { return e["type"] == "useProp"; });
    ASSERT_NE(use, state["events"].end());
    EXPECT_EQ((*use)["cells"], json({6}));
    // The fifth slot is left out. The earlier placement emptied it, and a merge among the cells
    // that fall in may fill it again.
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(state["bloodList"][slot], lives[slot]) << "a prop takes no life";
    }
    EXPECT_EQ(hub::GM::GetInstance().Diamond(), 40);
}

TEST(Game1Board, TheLastLifeOpensTheFinishDialogOnceAndItsRefillPlaysOn) {
    HubRun run([] {
        StoreSavedGame(QuietBoardText(), "1,0,0,0,0", 120);
        PlayerPrefs::SetInt("LocalData_Diamond", 500);
    });
    Game1Board game(run);
    // Cell 3 goes from 9 to 10 and equals only cell 4. No merge means no life comes back, so the
    // row is empty and the game is lost.
    game.Place(3);
    run.StepSeconds(0.6);
    EXPECT_EQ(game.Dialogs(), std::vector<std::string>({"finish"}));
    EXPECT_EQ(hub::GM::GetInstance().GetSavedGameID(), 0) << "a lost game leaves the slot";
    // A tap on the board behind the dialog must not start a move or report the lost game a second
    // time.
    game.Tap(game.Cell(5));
    run.Step();
    EXPECT_EQ(game.Dialogs().size(), 1U) << "the dialog opens once";

    hub::Finish* finish = hub::Finish::current.get();
    ASSERT_NE(finish, nullptr);
    // The refill is paid with diamonds, which is why the run starts with 500 of them.
    finish->OnClickCoin();
    run.StepSeconds(0.6);
    const json state = game.State();
    EXPECT_TRUE(game.Dialogs().empty());
    for (const json& life : state["bloodList"]) EXPECT_GE(life.get<int>(), 1);
    EXPECT_EQ(state["events"].back()["type"], "fillLife");
    // The lost game had left the slot, so the refill has to store it again for a later start to
    // find it.
    EXPECT_EQ(hub::GM::GetInstance().GetSavedGameID(), Game1DataLoader::GAME_ID);
    // The last move merged nothing, so the score is still the 120 that was stored.
    EXPECT_EQ(hub::GM::GetInstance().GetScore(Game1DataLoader::GAME_ID), 120)
        << "the game goes on with its score";
}

TEST(Game1Board, GivingUpShowsTheResultAndAgainStartsANewBoard) {
    HubRun run([] { StoreSavedGame(QuietBoardText(), "1,0,0,0,0", 80); });
    Game1Board game(run);
    game.Place(3);
    run.StepSeconds(0.6);
    hub::Finish* finish = hub::Finish::current.get();
    ASSERT_NE(finish, nullptr);
    // Refusing the refill closes this dialog and opens the result in its place.
    finish->ShowFinish();
    run.StepSeconds(0.6);
    ASSERT_EQ(game.Dialogs(), std::vector<std::string>({"G00102"}));
    const std::string result = std::string(kDialogs) + "/mask(Clone)/G00102/Card/";
    EXPECT_EQ(run.Find(result + "txt_score")->GetComponent<ui::Text>()->text(), "80");

    run.Tap(result + "btn_again");
    run.StepSeconds(0.6);
    const json state = game.State();
    EXPECT_TRUE(game.Dialogs().empty());
    EXPECT_EQ(state["m_score"], 0);
    EXPECT_EQ(state["bloodList"], json({1, 1, 1, 1, 1}));
    // A new board holds numbers from 1 to 5 and the stored one from 6 to 10, so the two cannot be
    // equal by chance.
    EXPECT_NE(state["map"], json::parse("[" + QuietBoardText() + "]"));
    EXPECT_EQ(hub::GM::GetInstance().GetSavedGameID(), Game1DataLoader::GAME_ID);
}

TEST(Game1Board, TheBoardComesBackAfterAnotherPageAndAfterANewStart) {
    // These carry the stored texts out of the first run, which is destroyed before the second one
    // is made.
    std::string board, lives, score;
    {
        HubRun run([] { StoreSavedGame(QuietBoardText(), "1,2,3,1,2", 30); });
        Game1Board game(run);
        game.Place(7);
        const json played = game.State();
        // Going to another page and back leaves the game running, unlike Home in the pause dialog,
        // which ends it.
        hub::MainScene::instance->onClickBottom("task");
        run.StepSeconds(0.6);
        hub::MainScene::instance->onClickBottom("main");
        run.StepSeconds(0.6);
        EXPECT_TRUE(run.Active(kBoard));
        EXPECT_EQ(game.State()["map"], played["map"]);
        EXPECT_EQ(game.State()["bloodList"], played["bloodList"]);
        board = PlayerPrefs::GetString("LocalData_OldGame", "");
        lives = PlayerPrefs::GetString("LocalData_OldLife", "");
        score = PlayerPrefs::GetString("LocalData_OldScore", "");
    }
    // A new start of the app on what the last one stored.
    HubRun again([&] {
        StoreSavedGame(board, lives);
        // StoreSavedGame has just written a score of 0, so the first run's score text has to be
        // put back after it.
        PlayerPrefs::SetString("LocalData_OldScore", score);
    });
    Game1Board game(again);
    ASSERT_TRUE(again.Active(kBoard));
    // The stored text is a bare list of numbers, and brackets turn it into a JSON array that
    // compares directly with the dump.
    EXPECT_EQ(game.State()["map"], json::parse("[" + board + "]"));
    EXPECT_EQ(game.State()["bloodList"], json::parse("[" + lives + "]"));
}

TEST(Game1Board, HomeFromThePauseGivesTheGameUp) {
    HubRun run([] { StoreSavedGame(QuietBoardText(), "1,2,3,1,2", 30); });
    Game1Board game(run);
    // The return button opens the pause dialog first; the game is given up by the Home button
    // inside it.
    run.Tap("Canvas/panel_cotent/gamelist/m_btn_return");
    run.StepSeconds(0.6);
    ASSERT_EQ(game.Dialogs(), std::vector<std::string>({"pause"}));
    run.Tap(std::string(kDialogs) + "/mask(Clone)/pause/Card/m_btn_home");
    run.StepSeconds(0.6);
    EXPECT_FALSE(run.Active(kBoard));
    EXPECT_TRUE(run.Active(kCarousel));
    hub::GM& gm = hub::GM::GetInstance();
    // The slot is emptied completely, id, score and board, so the next start has no game to
    // resume.
    EXPECT_EQ(gm.GetSavedGameID(), 0);
    EXPECT_EQ(gm.GetScore(Game1DataLoader::GAME_ID), 0);
    EXPECT_EQ(gm.GetSavedGameMap(), "");
}

}  // namespace
}  // namespace pf::game1::testing
