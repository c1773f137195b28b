// The board's rules between merge steps, checked on plain board data and after real merges.
#include <gtest/gtest.h>

#include <functional>

#include "merge/board/board_session.h"
#include "merge/board/board_validation.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "platform/core/invariants.h"

namespace pf::merge {
namespace {

// A sound board: a die of value 3 on (1, 1) and one of 7 on (4, 0), every other tile empty.
std::vector<TileState> SoundBoard() {
    // Static, so the die pointers stay valid after the function returns. The ints are never read
    // here: their two addresses only serve as two different dice.
    static int dice[2];
    std::vector<TileState> tiles;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            TileState t;
            t.row = t.rowIndex = r;
            t.column = t.tileIndex = c;
            // Tile and die share one position, so no die stands away from its tile. Columns step
            // right and rows step down by 0.9: tile (4, 0) is at (0, -3.6).
            t.tilePosition =
                t.diePosition = {0.9f * static_cast<float>(c), -0.9f * static_cast<float>(r)};
            tiles.push_back(t);
        }
    }
    // Tiles were added row by row, so the index is row * 5 + column: 6 is (1, 1) and 20 is (4, 0).
    tiles[6].tileValue = tiles[6].diceValue = 3;
    tiles[6].die = &dice[0];
    tiles[20].tileValue = tiles[20].diceValue = 7;
    tiles[20].die = &dice[1];
    return tiles;
}

TEST(BoardValidation, ASoundBoardBreaksNoRule) {
    EXPECT_TRUE(ValidateBoard(SoundBoard(), 7).empty());
}

TEST(BoardValidation, EachBrokenRuleIsNamedWithItsTile) {
    const struct Case {
        const char* name;
        std::function<void(std::vector<TileState>&)> breakIt;
        const char* problem;
    } cases[] = {
        {"a value without a die", [](auto& b) { b[7].tileValue = 2; },
         "tile (1, 2) holds the value 2 without a die"},
        {"a die on an empty tile", [](auto& b) { b[6].tileValue = 0; },
         "tile (1, 1) is empty but holds a die"},
        {"an eight left after the step", [](auto& b) { b[20].tileValue = 8; },
         "tile (4, 0) holds the value 8"},
        {"a die of another value", [](auto& b) { b[6].diceValue = 4; },
         "the die on tile (1, 1) shows 4 on a tile of 3"},
        {"a die of the piece", [](auto& b) { b[6].dieTagged = false; },
         "the die on tile (1, 1) is not tagged as a board die"},
        {"a die away from its tile", [](auto& b) { b[6].diePosition.x += 0.5f; },
         "the die on tile (1, 1) stands away from it"},
        {"one die on two tiles",
         [](auto& b) {
             // The copy brings the die along, but also the place of (1, 1). Column and tileIndex
             // go back to 2 so that the tile is named (1, 2) and agrees with itself, which leaves
             // the shared die as the one problem.
             b[7] = b[6];
             b[7].column = b[7].tileIndex = 2;
             b[7].tilePosition = b[7].diePosition = b[6].diePosition;
         },
         "tile (1, 1) and tile (1, 2) hold the same die"},
        {"a tile that does not know its place", [](auto& b) { b[3].tileIndex = 4; },
         "tile (0, 3) calls itself (0, 4)"},
        {"a tile missing from the index", [](auto& b) { b[24].present = false; },
         "tile (4, 4) is missing"},
    };
    for (const Case& c : cases) {
        std::vector<TileState> board = SoundBoard();
        c.breakIt(board);
        const std::vector<std::string> problems = ValidateBoard(board, 7);
        // The whole list is compared, so a change that breaks a second rule as a side effect fails
        // the case too.
        EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.name;
    }
}

class BoardValidationInPlay : public BoardGameTest {};

TEST_F(BoardValidationInPlay, ABoardBuiltAndPlayedThroughAChainToABombChargeStaysSound) {
    EXPECT_TRUE(ValidateBoard(ReadBoard(*GridRowsContainer::instance), 7).empty());
    // The dropped 6 joins the two in row 2 and becomes a 7 on (2, 2). That 7 meets the two above
    // it, and the three 7s give the bomb charge.
    s.SetBoard({"..7..", "..7..", "66...", ".....", "....."});
    s.SetPiece({6});
    s.DropOn(2, 2);
    ASSERT_EQ(s.Merge()["skillCount"], 1);
    EXPECT_TRUE(ValidateBoard(ReadBoard(*GridRowsContainer::instance), 7).empty());
    // ReadBoard sees only the final board; the log also tells of the steps inside the chain.
    EXPECT_FALSE(s.log().Contains(LogLevel::Error, "Board after a merge step"));
}

#if PF_ASSERTS
TEST_F(BoardValidationInPlay, DebugBuildsStopAtABrokenBoardAfterTheNextMergeStep) {
    // A fresh process for the broken game: the engine's threads make a forked child unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The value is written straight to the tile, and it is the drop on (3, 3) that runs the merge
    // step and its check. The expected text is a regular expression, hence the escaped brackets.
    EXPECT_DEATH(
        {
            s.Tile(0, 0)->tileValue = 5;  // a value with no die
            s.SetPiece({1});
            s.DropOn(3, 3);
        },
        "tile \\(0, 0\\) holds the value 5 without a die");
}
#endif

}  // namespace
}  // namespace pf::merge
