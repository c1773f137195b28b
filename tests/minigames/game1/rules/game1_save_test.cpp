/*
 * Checks that a game of mini-game 1 survives being stored in PlayerPrefs and read back. The tests
 * play or plant a game, start the loader on it, then compare the loader's board, lives and score
 * with what the hub's GM holds as the saved game. They cover a finished step, a chain cut short, a
 * whole placement against its single steps, damaged texts, and numbers at the top of int. The
 * loader and GM are singletons that carry state between calls, so the tests drop or restart them
 * where they need a clean start.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "minigames/game1/rules/game1_fixture.h"

namespace pf::game1 {
namespace {

using test::Board;
using test::Game1Test;
using test::QuietBoard;

// The slot's stored keys, written as a damaged or foreign save would have left them.
void PutSlot(int gameId, const std::string& board, const std::string& lives) {
    // The game id, the board and the lives are three separate entries, so a test can damage one
    // and leave the others readable.
    PlayerPrefs::SetInt("LocalData_GameId", gameId);
    PlayerPrefs::SetString("LocalData_OldGame", board);
    PlayerPrefs::SetString("LocalData_OldLife", lives);
}

// Judges a new board by its rules, not by exact numbers: each number is 1 to 5, and GetDeletList
// finds fewer than three cells for each position, so nothing is waiting to merge.
bool IsFreshBoard(const Game1DataLoader& loader) {
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
        const int n = loader.GetNumber(i);
        if (n < 1 || n > 5 || loader.GetDeletList(i).size() > 2) return false;
    }
    return true;
}

TEST_F(Game1Test, AGameResumesFromTheSlotAfterEveryStep) {
    Board board = QuietBoard();
    // The life of 1 raises cell 2 from 3 to 4, which makes three 4s in a row with cells 0 and 1.
    // The placement therefore merges and scores, and board, lives and score all differ from the
    // start.
    board[0] = board[1] = 4;
    board[2] = 3;
    StartOn(board, {1, 2, 0, 0, 0});
    ASSERT_TRUE(loader().PlaceAndResolve(2));
    const std::string boardText = loader().BoardText();
    const std::string lifeText = loader().LifeText();
    const int score = loader().Score();
    ASSERT_GT(score, 0);
    EXPECT_EQ(gm().GetSavedGameMap(), boardText);
    EXPECT_EQ(gm().GetSavedLife(), lifeText);
    EXPECT_EQ(gm().GetScore(1), score);

    // The hub is left and opened again: a new loader reads the slot.
    Game1DataLoader::ResetInstance();
    // The GM is dropped as well as the loader. If it stayed, the comparison could pass on values
    // still in its memory.
    hub::GM::ResetInstance();
    gm().Init();
    loader().Start();
    EXPECT_EQ(loader().BoardText(), boardText);
    EXPECT_EQ(loader().LifeText(), lifeText);
    EXPECT_EQ(loader().Score(), score);
    // The only game played is also the best one, so both scores come back as the same number.
    EXPECT_EQ(loader().MaxScore(), score);
    EXPECT_EQ(gm().GetSavedGameID(), Game1DataLoader::GAME_ID);
}

// The loader outlives the game's view: a chain cut short by leaving does not block the resumed
// game, and the heart, never saved, is gone.
TEST_F(Game1Test, AGameLeftMidChainResumesIdle) {
    Board board = QuietBoard();
    board[0] = board[1] = 4;
    board[2] = 3;
    StartOn(board);
    // TakeLife and ResolveLife are the first two steps of a placement. Stopping here leaves out
    // AddLife, Down and AutoDelete, so the loader still counts as playing and the merged cells are
    // still empty.
    loader().TakeLife(2);
    ASSERT_TRUE(loader().ResolveLife(2));
    loader().SetHeartIndex(2);
    ASSERT_TRUE(loader().IsPlaying());

    // Start runs on the same loader, with no reset, so the chain state and the heart index are
    // still set when it begins.
    loader().Start();
    EXPECT_FALSE(loader().IsPlaying());
    EXPECT_EQ(loader().HeartIndex(), -1);
    EXPECT_EQ(loader().GetNumber(2), 5) << "the merged board is kept";
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
        EXPECT_GE(loader().GetNumber(i), 1) << "the cleared cells fell and were refilled";
    }
    EXPECT_EQ(gm().GetSavedGameMap(), loader().BoardText());
    // The front life, a 1, is handed out, which shows that the loader accepts a new move.
    EXPECT_EQ(loader().TakeLife(12), 1);
}

// A whole placement in one call writes the slot once, at its end, with what the step-by-step run
// (each step saving) leaves.
TEST_F(Game1Test, AWholePlacementSavesWhatItsStepsWouldHaveSaved) {
    // Plays the same game either way and returns board, lives and score as one text, so that a
    // single comparison covers all three.
    auto play = [&](bool wholeCalls) {
        Restart();
        PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, 1);
        // The same seed gives both runs the same start and the same refills; without it the two
        // texts could not be compared.
        loader().SetSeed(5);
        loader().Start();
        for (int i = 0; i < 30 && !loader().IsGameOver(); ++i) {
            // Since 7 and 25 share no factor, the first 25 moves visit every cell once: 0, 7, 14,
            // 21, 3 and so on.
            const int cell = (7 * i) % Game1DataLoader::CELL_COUNT;
            if (wholeCalls) {
                loader().PlaceAndResolve(cell);
                continue;
            }
            loader().TakeLife(cell);
            auto step = loader().ResolveLife(cell) ? Game1DataLoader::ChainStep::Merged
                                                   : Game1DataLoader::ChainStep::None;
            // A merge needs its life added and its cells dropped before AutoDelete looks for the
            // next one. Any other step just asks AutoDelete again, until it answers None.
            while (step != Game1DataLoader::ChainStep::None) {
                if (step == Game1DataLoader::ChainStep::Merged) {
                    loader().AddLife();
                    loader().Down();
                }
                step = loader().AutoDelete();
            }
        }
        EXPECT_EQ(gm().GetSavedGameMap(), loader().BoardText());
        EXPECT_EQ(gm().GetSavedLife(), loader().LifeText());
        EXPECT_EQ(gm().GetScore(1), loader().Score());
        return gm().GetSavedGameMap() + "|" + gm().GetSavedLife() + "|" +
               std::to_string(gm().GetScore(1));
    };
    const std::string stepwise = play(false);
    EXPECT_EQ(play(true), stepwise);
}

// A saved text that is no board or no row of lives of this game starts that part afresh; the
// part that reads well is kept.
TEST_F(Game1Test, ADamagedSaveStartsAfreshWithoutCrashing) {
    const std::string goodBoard = test::BoardText(QuietBoard());
    struct Case {
        const char* what;
        int gameId;
        std::string board, lives;
        // The word refilled stands for a board that is kept except for the column in which a cell
        // was empty.
        enum { fresh, kept, refilled } boardIs;
        std::string expectedLives;
    };
    // Board and lives are judged apart. With "1,2,3" and "2,2" the board is dealt anew, while the
    // lives are kept and padded to 2,2,0,0,0. Another game's id discards both, however well they
    // read.
    const std::vector<Case> cases = {
        {"empty texts", 1, "", "", Case::fresh, "1,1,1,1,1"},
        {"too few numbers", 1, "1,2,3", "2,2", Case::fresh, "2,2,0,0,0"},
        {"too many numbers", 1, goodBoard + ",3", "1,1,1,1,1,1", Case::fresh, "1,1,1,1,1"},
        {"letters", 1, "a" + goodBoard.substr(1), "1,x,1", Case::fresh, "1,1,1,1,1"},
        {"a cleared cell", 1, "0" + goodBoard.substr(1), "3", Case::refilled, "3,0,0,0,0"},
        {"a negative number", 1, "-" + goodBoard, "-1,2", Case::fresh, "1,1,1,1,1"},
        {"out of int range", 1, "99999999999" + goodBoard.substr(1), "99999999999", Case::fresh,
         "1,1,1,1,1"},
        {"an empty item", 1, goodBoard, "1,,1", Case::kept, "1,1,1,1,1"},
        {"lives with gaps close up", 1, goodBoard, "0,2,0,3,0", Case::kept, "2,3,0,0,0"},
        {"no lives left", 1, goodBoard, "0,0,0,0,0", Case::kept, "0,0,0,0,0"},
        {"another game's slot", 2, goodBoard, "2,2,2,2,2", Case::fresh, "1,1,1,1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, 1);
        PutSlot(c.gameId, c.board, c.lives);
        loader().Start();
        if (c.boardIs == Case::fresh) {
            EXPECT_TRUE(IsFreshBoard(loader())) << loader().BoardText();
        } else if (c.boardIs == Case::kept) {
            EXPECT_EQ(loader().BoardText(), goodBoard);
        } else {
            const Board quiet = QuietBoard();
            for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
                // Cell 0 was the cleared one, so the other columns must match exactly. Column 0
                // ends with a newly dealt number, so there it is enough that every cell is filled.
                if (Game1DataLoader::GetCol(i) != 0) {
                    EXPECT_EQ(loader().GetNumber(i), quiet[i]) << "only column 0 falls";
                }
                EXPECT_GE(loader().GetNumber(i), 1);
            }
        }
        EXPECT_EQ(loader().LifeText(), c.expectedLives);
        EXPECT_EQ(gm().GetSavedGameMap(), loader().BoardText()) << "the repaired game is saved";
        EXPECT_EQ(gm().GetSavedLife(), loader().LifeText());
        EXPECT_EQ(gm().GetSavedGameID(), Game1DataLoader::GAME_ID);
    }
}

TEST_F(Game1Test, NumbersAtTheIntRangesEndInASaveStopThereWhenTheyGrow) {
    // Adding a life or raising a merged number past this value would overflow a signed int, which
    // is undefined behaviour in C++. Board, life and score must therefore stop at it.
    constexpr int kTop = std::numeric_limits<int>::max();
    std::string board = std::to_string(kTop);
    for (int i = 1; i < Game1DataLoader::CELL_COUNT; ++i) board += "," + std::to_string(kTop);
    PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, 1);
    PutSlot(Game1DataLoader::GAME_ID, board, "2147483647,1,1,1,1");
    loader().Start();
    ASSERT_EQ(loader().BoardText(), board) << "a saved number is kept however large";

    // The life is added to a cell at the top, the whole board merges into it and it falls to
    // the bottom row.
    ASSERT_TRUE(loader().PlaceAndResolve(12));
    // Cell 12 is row 2, column 2, so the merged cell lands in row 0 of the same column.
    EXPECT_EQ(loader().GetNumber(Game1DataLoader::GetIndex(0, 2)), kTop);
    EXPECT_EQ(loader().Score(), kTop);
    EXPECT_EQ(gm().GetScore(Game1DataLoader::GAME_ID), kTop);
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) EXPECT_GE(loader().GetNumber(i), 1);
}

}  // namespace
}  // namespace pf::game1
