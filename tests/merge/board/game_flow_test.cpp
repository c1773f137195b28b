// Game flow on the board's scene: start, restart, a full board ending the game, the value range.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "merge/board/board_session.h"
#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/dice_compound_spawner.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/screens/account_game_over.h"
#include "platform/core/engine.h"
#include "platform/net/http_system.h"
#include "platform/net/silent_server.h"
#include "platform/prefs/player_prefs.h"

namespace pf::merge {
namespace {

// No two orthogonal neighbours are equal, so nothing on it merges; (4, 4) is left free.
const std::vector<std::string> kAlmostFull = {"12121", "21212", "12121", "21212", "1212."};

TEST(GameFlow, TheFirstPieceIsASingleDieAndTheFirstGameReplacesItWithARandomPiece) {
    BoardSession::Options options;
    options.seed = 7;
    BoardSession s(options);
    EXPECT_EQ(s.Merge()["piece"].size(), 1u);
    // Raised to 1000 so that the random piece is a pair. The size then goes from 1 to 2, which
    // shows that StartGame replaced the opening die.
    GameManager::instance->spawnerCompoundPercentage = 1000;
    GameManager::instance->StartGame();
    s.Frames(2);
    EXPECT_EQ(s.Merge()["piece"].size(), 2u);
    EXPECT_EQ(s.Played("unlock"), 1) << "the game-start sound";
}

TEST(GameFlow, AFullBoardEndsTheGamePaysTheCoinsAndCountsThePlay) {
    BoardSession s;
    s.engine().CreateObject("AccountGameOver")->AddComponent<AccountGameOver>();
    GameManager::instance->StartGame();
    s.Frames(30);
    s.SetBoard(kAlmostFull);
    // Set directly, and it stays 7 because the 3 dropped on (4, 4) has only 2s beside it and
    // merges with nothing. The payout divides whole numbers: 7 / 4 is 1, and twice that is 2
    // coins.
    ScoreHandler::instance->score = 7;
    s.SetPiece({3});
    s.DropOn(4, 4);
    nlohmann::json m = s.Merge();
    EXPECT_EQ(m["board"][4][4], 3);
    EXPECT_TRUE(m["piece"].empty()) << "no piece on a full board";
    EXPECT_TRUE(s.log().Contains(LogLevel::Error, "Ahowadd")) << "0 plays is a multiple of 5";
    // The play is counted some time after the last drop. The loop stops as soon as it is, and
    // after 600 frames, ten seconds, it gives up and lets the check below fail.
    for (int i = 0; i < 600 && s.Merge()["numberOfTime"] == 0; ++i) s.Frames(1);
    m = s.Merge();
    EXPECT_EQ(m["numberOfTime"], 1);
    EXPECT_EQ(PlayerPrefs::GetInt("playTimes", 0), 1);
    EXPECT_EQ(m["specialPoints"], 2) << "a score of 7 pays 2 x (7 / 4)";
    EXPECT_EQ(PlayerPrefs::GetInt("SPECIALPOINTS", -1), 2);
    EXPECT_EQ(s.Played("gameover"), 1);

    // The next game: the last die dropped is still listed by the piece, which disposes of it.
    GameManager::instance->StartGame();
    s.Frames(2);
    m = s.Merge();
    for (const auto& row : m["board"]) EXPECT_EQ(row, nlohmann::json::array({0, 0, 0, 0, 0}));
    // Dice on the board carry the tag Dice. None may be left, not even as an object that no tile
    // refers to any longer.
    EXPECT_TRUE(s.engine().FindAllWithTag("Dice").empty());
    EXPECT_FALSE(m["piece"].empty());
    EXPECT_EQ(m["specialPoints"], 2);
}

TEST(GameFlow, TheLastDropOnAFullBoardStillMergesBeforeTheGameCanEnd) {
    BoardSession s;
    GameManager::instance->StartGame();
    s.Frames(30);
    s.SetBoard({"12121", "21212", "12121", "21212", "1213."});
    s.SetPiece({3});
    s.DropOn(4, 4);
    // 3 joins nothing (one 3 beside it), so the board is full now...
    EXPECT_TRUE(s.Merge()["piece"].empty());
    s.SetBoard({"12121", "21212", "12121", "21213", "1213."});
    s.SetPiece({3});
    s.DropOn(4, 4);
    // ...but three 3s merge into a 4 and free two tiles: play goes on with a new piece.
    const nlohmann::json m = s.Merge();
    // The new 4 stands where the piece was dropped, while the 3s above and to the left of it leave
    // their tiles.
    EXPECT_EQ(m["board"][4][4], 4);
    EXPECT_EQ(m["board"][3][4], 0);
    EXPECT_FALSE(m["piece"].empty());
}

TEST(GameFlow, ARestartClearsTheGameAndKeepsCoinsBestScoreAndExperience) {
    BoardSession::Options options;
    options.ints = {{"SPECIALPOINTS", 100}};
    options.strings = {{"fristUseShovel", "true"}, {"fristUseDustbin", "true"}};
    BoardSession s(options);
    GameManager* game = GameManager::instance.get();
    game->StartGame();
    s.Frames(30);
    // Two 3s and the one dropped beside them merge for 3 x 3 = 9 points. After the restart that 9
    // must be gone from the score but kept as best score and lifetime score.
    s.SetBoard({".....", ".....", "..33.", ".....", "....."});
    s.SetPiece({3});
    s.DropOn(2, 1);
    // Charges and prices are moved away from their starting values, so the 0 and the two 20s
    // expected after the restart can only come from a reset.
    game->skillCount = 2;
    game->trashPrice = 70;
    game->HammerPrice = 45;
    s.Frames(2);
    ASSERT_TRUE(s.objects().skill->activeSelf());
    // The merge has raised this from 2 to 3; without that, the 2 expected after the restart would
    // prove nothing.
    ASSERT_EQ(DicePointHandler::instance->DiceScore, 3);

    game->RestartGame(1);
    s.Frames(2);
    const nlohmann::json m = s.Merge();
    for (const auto& row : m["board"]) EXPECT_EQ(row, nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(m["score"], 0);
    EXPECT_EQ(m["secondaryScore"], 0);
    EXPECT_EQ(m["skillCount"], 0);
    EXPECT_EQ(m["trashPrice"], 20);
    EXPECT_EQ(m["HammerPrice"], 20);
    EXPECT_EQ(m["DiceScore"], 2);
    EXPECT_EQ(m["specialPoints"], 100);
    EXPECT_EQ(m["highScore"], 9);
    EXPECT_EQ(m["lifetimeScore"], 9);
    EXPECT_FALSE(s.objects().skill->activeSelf()) << "held charges are gone";
    EXPECT_FALSE(m["piece"].empty());
}

TEST(GameFlow, ARestartWhileADropIsResolvedLeavesOneNewPieceOnAnEmptyBoard) {
    BoardSession s;
    GameManager* game = GameManager::instance.get();
    game->StartGame();
    s.Frames(30);
    // Nine connected ones take many frames to resolve, so the restart lands in the middle of the
    // merge.
    s.SetBoard({".....", "....1", "....1", "....1", "11111"});
    s.SetPiece({1});
    s.DragFirstDieTo(s.TileWorld(0, 4), false);
    ASSERT_TRUE(s.objects().merger->resolving);
    game->RestartGame(1);
    // Long enough for whatever is left of the abandoned drop to run on, so a late score, die or
    // second piece would show up below.
    s.Frames(120);
    const nlohmann::json m = s.Merge();
    for (const auto& row : m["board"]) EXPECT_EQ(row, nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(m["score"], 0);
    EXPECT_FALSE(m["isDropping"].get<bool>());
    // Dice of the piece carry the tag None until they are placed. Counting them in the engine also
    // finds dice that the piece itself no longer lists.
    const std::set<GameObject*> none = [&] {
        const std::vector<GameObject*> found = s.engine().FindAllWithTag("None");
        return std::set<GameObject*>(found.begin(), found.end());
    }();
    const size_t dice = none.size();
    EXPECT_EQ(dice, m["piece"].size()) << "no second piece from the abandoned drop";
    EXPECT_GE(dice, 1u);
    EXPECT_LE(dice, 2u);
    EXPECT_TRUE(s.engine().FindAllWithTag("Dice").empty());
}

TEST(GameFlow, OfflineTheHammerStepIsThirtyAndThePlayDivisorThree) {
    BoardSession::Options offline;
    offline.networkReachable = false;
    BoardSession s(offline);
    EXPECT_EQ(GameManager::instance->trashPriceAdd, 30);
    EXPECT_EQ(GameManager::instance->divisor, 3);
    // The first session is still alive here, yet GameManager::instance now means the manager of
    // the newer one, so the offline values must be read before this line.
    BoardSession online;
    EXPECT_EQ(GameManager::instance->trashPriceAdd, 25);
    EXPECT_EQ(GameManager::instance->divisor, 5);
}

TEST(GameFlow, TheStartUpRequestGoesThroughTheEnginesHttpSystemAndItsLimits) {
    testing::SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    BoardSession::Options options;
    options.board.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/settings.txt";
    // The request goes out as the scene starts, so the limits have to be in place before it loads.
    options.beforeLoad = [](Engine& engine) {
        net::HttpLimits limits;
        limits.connect_timeout = std::chrono::milliseconds(200);
        limits.total_timeout = std::chrono::milliseconds(300);
        engine.GetSystem<net::HttpSystem>().SetLimits(limits);
    };
    BoardSession s(options);
    net::HttpClient& client = s.engine().GetSystem<net::HttpSystem>().client();
    EXPECT_EQ(client.Pending(), 1u);
    // The server never answers: the system's 0.3 s bound ends the request, not a client's own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        s.Frames(1);
    }
    EXPECT_EQ(client.Pending(), 0u);
    EXPECT_TRUE(s.log().Contains(LogLevel::Error, "Timeout")) << "the network error is logged";
}

// Replaces the piece again and again and collects the values seen. The frame after each respawn
// lets the new die draw its value before it is read.
std::set<int> DrawPieces(BoardSession& s, int pieces) {
    std::set<int> seen;
    for (int i = 0; i < pieces; ++i) {
        DiceCompound::instance->RespawnDice(GameManager::SINGLE_DICE_TYPE);
        s.Frames(1);
        for (Dice* d : s.PieceDice()) seen.insert(d->diceValue);
    }
    return seen;
}

TEST(ValueRange, TheShippedRangeStartsAtOneAndTwoAndDebugModeGivesOnlySixesAndSevens) {
    BoardSession plain;
    GameManager::instance->StartGame();
    plain.Frames(2);
    // The sets must be equal, so both values have to turn up and no other may.
    EXPECT_EQ(DrawPieces(plain, 40), (std::set<int>{1, 2}));

    BoardSession::Options debug;
    debug.board.debugmode = true;
    BoardSession s(debug);
    GameManager::instance->StartGame();
    s.Frames(2);
    EXPECT_EQ(DrawPieces(s, 60), (std::set<int>{6, 7}));
    // A restart puts the value range back to its start, as the restart test shows with DiceScore,
    // and that must not bring the low values back in debug mode.
    GameManager::instance->RestartGame(0);
    s.Frames(2);
    EXPECT_EQ(DrawPieces(s, 60), (std::set<int>{6, 7})) << "a new game keeps the debug range";
}

TEST(ValueRange, WithTheCeilingAtTwoNewDiceAlternate) {
    BoardSession s;
    GameManager::instance->StartGame();
    s.Frames(2);
    std::vector<int> values;
    for (int i = 0; i < 12; ++i) {
        DiceCompound::instance->RespawnDice(GameManager::SINGLE_DICE_TYPE);
        s.Frames(1);
        values.push_back(s.PieceDice().front()->diceValue);
    }
    // Only 1 and 2 can be drawn at this ceiling, so twelve dice without two equal ones in a row
    // must run 1, 2, 1, 2 or the other way round.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_NE(values[i], values[i - 1]);
}

}  // namespace
}  // namespace pf::merge
