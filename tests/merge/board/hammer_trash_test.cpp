// The paid actions on the board's scene: the hammer removes one die, the trash replaces the piece.
#include <gtest/gtest.h>

#include "merge/board/board_session.h"
#include "merge/board/dice_compound.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "merge/board/score_handler.h"
#include "merge/screens/in_game_gui.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace pf::merge {
namespace {

// Plays the two paid actions as a player would: the HUD's handlers are called, presses go through
// the pointer, and the outcome is read from the JSON snapshot that s.Merge() returns. Coins are
// seeded through the session's options, so each fixture fixes its purse in its constructor. The
// hammer takes two steps, arming and then a press on the board, and is charged only when that
// press hits a die; the trash acts on its button alone. Prices sit on the GameManager and climb
// with use, so the order of uses within a test decides the expected sums.
BoardSession::Options WithCoins(int coins) {
    BoardSession::Options o;
    o.ints = {{"SPECIALPOINTS", coins}};
    o.strings = {{"fristUseShovel", "true"}, {"fristUseDustbin", "true"}};
    return o;
}

class PaidActions : public BoardGameTest {
protected:
    // The options are a parameter so that a derived fixture can start with another purse.
    explicit PaidActions(BoardSession::Options options = WithCoins(500))
        : BoardGameTest(std::move(options)) {
        hud = s.engine().CreateObject("HUD")->AddComponent<InGameGUI>();
    }
    int Coins() { return s.Merge()["specialPoints"]; }
    // Arms the hammer and presses at a world point.
    void Hammer(Vector3 world) {
        // The coins must cover the current price, or the hammer stays unarmed and the assertion
        // below fails.
        hud->OnCilckHammer();
        s.Frames(1);
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(s.Merge()["useHammer"].get<bool>());
        s.Tap(s.Screen(world));
        s.Frames(2);
    }
    InGameGUI* hud = nullptr;
};

TEST_F(PaidActions, TheHammerRemovesTheDieUnderThePressForItsPrice) {
    s.SetBoard({".....", ".3...", "..33.", ".....", "....."});
    Hammer(s.TileWorld(2, 2));
    nlohmann::json m = s.Merge();
    EXPECT_EQ(m["board"][2], nlohmann::json::array({0, 0, 0, 3, 0}));
    EXPECT_EQ(m["board"][1][1], 3);
    // The first use takes 20, 500 - 20 = 480, and lifts the price by 25 to 45; the second takes
    // 45, 480 - 45 = 435, and lifts it to 70.
    EXPECT_EQ(m["specialPoints"], 480);
    EXPECT_EQ(m["HammerPrice"], 45);
    EXPECT_EQ(PlayerPrefs::GetInt("SPECIALPOINTS", 0), 480) << "spent coins are stored at once";
    EXPECT_FALSE(m["useHammer"].get<bool>());
    EXPECT_FALSE(m["gamePaused"].get<bool>());
    EXPECT_EQ(m["score"], 0) << "no merge check, no points";
    EXPECT_EQ(s.Played("bomb"), 1);
    Hammer(s.TileWorld(1, 1));
    m = s.Merge();
    EXPECT_EQ(m["board"][1][1], 0);
    EXPECT_EQ(m["specialPoints"], 435);
    EXPECT_EQ(m["HammerPrice"], 70);
}

TEST_F(PaidActions, AnArmedHammerPressedBesideTheDiceDisarmsWithoutCharging) {
    s.SetBoard({".....", ".....", "..3..", ".....", "....."});
    Hammer(s.TileWorld(0, 0));  // an empty tile
    nlohmann::json m = s.Merge();
    EXPECT_EQ(m["specialPoints"], 500);
    EXPECT_EQ(m["HammerPrice"], 20);
    EXPECT_FALSE(m["useHammer"].get<bool>());
    EXPECT_FALSE(m["gamePaused"].get<bool>());
    // Both misses disarm for free; the log tells them apart, since only the press off the board
    // leaves this error.
    EXPECT_FALSE(s.log().Contains(LogLevel::Error, "点击区域错误"));
    Hammer({0, -4.5f, 0});  // off the board
    m = s.Merge();
    EXPECT_EQ(m["specialPoints"], 500);
    EXPECT_EQ(m["board"][2][2], 3);
    EXPECT_FALSE(m["useHammer"].get<bool>());
    EXPECT_TRUE(s.log().Contains(LogLevel::Error, "点击区域错误"));
}

TEST_F(PaidActions, WhileTheHammerIsArmedThePieceStaysPut) {
    s.SetBoard({".....", ".....", "..3..", ".....", "....."});
    s.SetPiece({1});
    hud->OnCilckHammer();
    s.Frames(1);
    // The press that would start a drag resolves the hammer instead.
    s.DragFirstDieTo(s.TileWorld(0, 0));
    const nlohmann::json m = s.Merge();
    // Tile 0,0 is free and could have taken the die, so a 0 here means the press did not become a
    // drag.
    EXPECT_EQ(m["board"][0][0], 0);
    EXPECT_FALSE(m["useHammer"].get<bool>());
    EXPECT_EQ(m["specialPoints"], 500);
}

TEST_F(PaidActions, TheTrashAlwaysGivesASingleDieForItsPrice) {
    // With pairs favoured this heavily, a single die comes from the trash and not from luck.
    GameManager::instance->spawnerCompoundPercentage = 1000;
    s.SetPiece({1, 2});
    hud->OnTrashButtonClick();
    s.Frames(1);
    nlohmann::json m = s.Merge();
    EXPECT_EQ(m["piece"].size(), 1u);
    EXPECT_EQ(m["specialPoints"], 480);
    EXPECT_EQ(PlayerPrefs::GetInt("SPECIALPOINTS", 0), 480) << "a quit now refunds nothing";
    EXPECT_EQ(m["trashPrice"], 45);
    EXPECT_EQ(s.Played("slide"), 1);
    for (const auto& row : m["board"]) EXPECT_EQ(row, nlohmann::json::array({0, 0, 0, 0, 0}));
}

// Prices expected just before each use; the length of each list is also the number of uses.
struct Prices {
    int step;
    std::vector<int> trash, hammer;
};

class PriceSteps : public BoardGameTestWithParam<Prices> {
protected:
    PriceSteps() : BoardGameTestWithParam(WithCoins(1000)) {
        hud = s.engine().CreateObject("HUD")->AddComponent<InGameGUI>();
    }
    InGameGUI* hud = nullptr;
};

TEST_P(PriceSteps, RiseWithEveryUse) {
    const Prices p = GetParam();
    GameManager* game = GameManager::instance.get();
    game->trashPriceAdd = p.step;
    std::vector<int> trash, hammer;
    for (size_t i = 0; i < p.trash.size(); ++i) {
        trash.push_back(game->trashPrice);
        hud->OnTrashButtonClick();
        s.Frames(1);
    }
    // One die per hammer use, in columns 0 to 2: a fourth hammer entry would press an empty tile
    // and go unpaid.
    s.SetBoard({"123..", ".....", ".....", ".....", "....."});
    for (size_t i = 0; i < p.hammer.size(); ++i) {
        hammer.push_back(game->HammerPrice);
        hud->OnCilckHammer();
        s.Frames(1);
        s.Tap(s.Screen(s.TileWorld(0, static_cast<int>(i))));
        s.Frames(2);
    }
    EXPECT_EQ(trash, p.trash);
    EXPECT_EQ(hammer, p.hammer);
    int spent = 0;
    for (int v : p.trash) spent += v;
    for (int v : p.hammer) spent += v;
    EXPECT_EQ(s.Merge()["specialPoints"], 1000 - spent);
}

// The step feeds both prices, but not alike: at 10 the hammer goes 20, 30, 40 while the trash goes
// 20, 40, 60. That case spends 90 + 120 = 210 and leaves 790 coins.
INSTANTIATE_TEST_SUITE_P(Board, PriceSteps,
                         ::testing::Values(Prices{25, {20, 45, 70}, {20, 45, 70}},
                                           Prices{30, {20, 50, 80}, {20, 50, 80}},
                                           Prices{10, {20, 40, 60}, {20, 30, 40}}));

class PoorPlayer : public PaidActions {
protected:
    // One coin short of the starting price of 20.
    PoorPlayer() : PaidActions(WithCoins(19)) {}
};

TEST_F(PoorPlayer, WithTooFewCoinsNeitherActionChargesOrActs) {
    s.SetBoard({".....", ".....", "..3..", ".....", "....."});
    s.SetPiece({1});
    hud->OnTrashButtonClick();
    hud->OnCilckHammer();
    s.Frames(1);
    const nlohmann::json m = s.Merge();
    EXPECT_EQ(m["specialPoints"], 19);
    EXPECT_FALSE(m["useHammer"].get<bool>());
    EXPECT_EQ(m["piece"], nlohmann::json::array({1}));
    EXPECT_EQ(s.Played("error"), 2);
}

}  // namespace
}  // namespace pf::merge
