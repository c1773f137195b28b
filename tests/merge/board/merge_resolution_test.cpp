// Merges played on the board's scene: a piece is dropped by pointer and the resolution runs.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "merge/board/board_session.h"
#include "merge/board/dice.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "merge/board/score_handler.h"

namespace pf::merge {
namespace {

// Checks what a drop turns the board into. Most cases are rows of a table: a board drawn as
// strings, a piece, the tile it lands on, and the board and counters expected afterwards, all run
// through one parameterised test that compares them with the session's snapshot. The drawing is
// turned into numbers by the same rule for every row, and the description doubles as the test's
// name. Two longer tests follow for effects that need several drops or frame counting: the delay
// before a bomb can be dragged, and the growing range of new dice.
struct Shape {
    const char* name;
    std::vector<std::string> before;
    // One value for a single die, two for a pair; an unturned pair's second die lands one column
    // to the right of the first.
    std::vector<int> piece;
    int row, column;  // where the piece's first die lands
    std::vector<std::string> after;
    // The face values of the dice used up, summed over the merges; the die a merge makes counts
    // only if a later merge consumes it.
    int score;
    int merges;
    int charges;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Shape's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name;
}

// A shape's description as a test name: its words run together, capitalised ("a snake of six
// twos" is "ASnakeOfSixTwos").
std::string CaseName(const std::string& description) {
    std::string name;
    bool wordStart = true;
    for (char ch : description) {
        // GoogleTest accepts only letters, digits and underscores in these names, so anything else
        // is dropped and starts a new word. The cast matters because isalnum is undefined for
        // negative char values.
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        wordStart = false;
    }
    return name;
}

// Turns a drawn board into the snapshot's form, '.' becoming 0: ".2..." gives 0, 2, 0, 0, 0. Any
// other character that is not 1 to 9 is skipped, which shortens the row and makes the comparison
// fail.
std::vector<std::vector<int>> Parse(const std::vector<std::string>& rows) {
    std::vector<std::vector<int>> out;
    for (const std::string& row : rows) {
        std::vector<int> values;
        for (char ch : row) {
            if (ch == '.') values.push_back(0);
            if (ch >= '1' && ch <= '9') values.push_back(ch - '0');
        }
        out.push_back(values);
    }
    return out;
}

class MergeShapes : public BoardGameTestWithParam<Shape> {};

TEST_P(MergeShapes, ResolveToTheBoardScoreAndCounts) {
    const Shape& shape = GetParam();
    s.SetBoard(shape.before);
    s.SetPiece(shape.piece);
    s.DropOn(shape.row, shape.column);
    const nlohmann::json m = s.Merge();
    EXPECT_EQ(m["board"].get<std::vector<std::vector<int>>>(), Parse(shape.after)) << shape.name;
    EXPECT_EQ(m["score"], shape.score) << shape.name;
    // The merge count is checked twice, here by the counter and below by the sounds played, so a
    // chain must sound once for each of its merges.
    EXPECT_EQ(m["secondaryScore"], shape.merges) << shape.name;
    EXPECT_EQ(m["skillCount"], shape.charges) << shape.name;
    EXPECT_EQ(m["lifetimeScore"], shape.score) << shape.name;
    EXPECT_EQ(s.Played("merge"), shape.merges) << shape.name;
    // Every tile left holds a die of its own value and every emptied tile holds none.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            GridTile* tile = s.Tile(r, c);
            EXPECT_EQ(tile->isEmpty(), !tile->placedDice) << shape.name << " at " << r << "," << c;
        }
    }
    EXPECT_FALSE(m["piece"].empty()) << "a new piece follows the resolution";
}

// Three or more touching equal dice become one die a single step higher, however large the group.
// In the pair of 2 and 3, the three twos score 6 and leave a 3 at row 2, column 1; it joins the
// other three threes, 4 x 3 = 12, for a total of 18 in two merges. Sevens have no higher die: they
// vanish and add a charge, so three sixes and then three sevens give 18 + 21 = 39 with one charge.
INSTANTIATE_TEST_SUITE_P(
    Board, MergeShapes,
    ::testing::Values(
        Shape{"no group: two fives",
              {".....", ".....", "..5..", ".....", "....."},
              {5},
              2,
              3,
              {".....", ".....", "..55.", ".....", "....."},
              0,
              0,
              0},
        Shape{"three ones in a row, the middle dropped",
              {".....", ".....", "1.1..", ".....", "....."},
              {1},
              2,
              1,
              {".....", ".....", ".2...", ".....", "....."},
              3,
              1,
              0},
        Shape{"an L of five threes dropped at its corner",
              {"3....", "3....", ".33..", ".....", "....."},
              {3},
              2,
              0,
              {".....", ".....", "4....", ".....", "....."},
              15,
              1,
              0},
        Shape{"a square of four fours rises by one",
              {".....", ".44..", ".4...", ".....", "....."},
              {4},
              2,
              2,
              {".....", ".....", "..5..", ".....", "....."},
              16,
              1,
              0},
        Shape{"a snake of six twos",
              {"22...", ".2...", ".22..", ".....", "....."},
              {2},
              3,
              2,
              {".....", ".....", ".....", "..3..", "....."},
              12,
              1,
              0},
        Shape{"a chain: twos make a three that merges with two threes",
              {"..3..", "..3..", "22...", ".....", "....."},
              {2},
              2,
              2,
              {".....", ".....", "..4..", ".....", "....."},
              15,
              2,
              0},
        Shape{"a pair of different values: the lower is examined first and consumes the other",
              {"..3..", "..3..", ".....", ".2...", ".2..."},
              {2, 3},
              2,
              1,
              {".....", ".....", ".4...", ".....", "....."},
              18,
              2,
              0},
        Shape{"a pair of two fours next to a four lands on the second die",
              {".....", ".....", "...4.", ".....", "....."},
              {4, 4},
              2,
              1,
              {".....", ".....", "..5..", ".....", "....."},
              12,
              1,
              0},
        Shape{"three sevens become a bomb charge and leave the landing tile empty",
              {".....", ".....", "...77", ".....", "....."},
              {7},
              2,
              2,
              {".....", ".....", ".....", ".....", "....."},
              21,
              1,
              1},
        Shape{"three sixes make a seven that chains with two sevens into a charge",
              {"..7..", "..7..", "66...", ".....", "....."},
              {6},
              2,
              2,
              {".....", ".....", ".....", ".....", "....."},
              39,
              2,
              1}),
    [](const ::testing::TestParamInfo<Shape>& info) { return CaseName(info.param.name); });

class MergeResolution : public BoardGameTest {};

TEST_F(MergeResolution, ASevenMadeByAMergePlaysItsSoundAndTheBombWaitsBeforeItCanBeDragged) {
    s.SetBoard({".....", ".....", "..66.", ".....", "....."});
    s.SetPiece({6});
    s.DropOn(2, 1);
    EXPECT_EQ(s.Board()[2][1], 7);
    EXPECT_EQ(s.Played("merge_big"), 1);

    s.SetBoard({".....", ".....", "..77.", ".....", "....."});
    s.SetPiece({7});
    // Passing false returns while the resolution is still running, so the loop below can stop on
    // the very frame the charge is counted. Its limit of 600 frames keeps a missing charge from
    // hanging the test.
    s.DragFirstDieTo(s.TileWorld(2, 1), false);
    for (int i = 0; i < 600 && s.Merge()["skillCount"] == 0; ++i) s.Frames(1);
    ASSERT_EQ(s.Merge()["skillCount"], 1);
    EXPECT_FALSE(s.Merge()["canDragSkill"].get<bool>());
    EXPECT_EQ(s.Played("explode"), 1);
    s.Frames(60);  // one second
    EXPECT_FALSE(s.Merge()["canDragSkill"].get<bool>());
    // That makes 100 frames since the charge: the wait must end somewhere between frame 60 and
    // frame 100.
    s.Frames(40);
    EXPECT_TRUE(s.Merge()["canDragSkill"].get<bool>());
    // The bomb icon's flight to the skill button has ended, and nobody complained about it.
    EXPECT_EQ(s.log().Count(LogLevel::Warning), 0);
}

TEST_F(MergeResolution, TheCeilingForNewDiceRisesByOneOnlyWhenAMergePassesIt) {
    DicePointHandler* range = DicePointHandler::instance.get();
    // The steps below build on this starting ceiling and on one another: making a 3 lifts 2 to 3,
    // making a 5 lifts 3 to 4, and making a 2 leaves 4 alone.
    ASSERT_EQ(range->DiceScore, 2);
    s.SetBoard({".....", ".....", "..22.", ".....", "....."});
    s.SetPiece({2});
    s.DropOn(2, 1);
    EXPECT_EQ(range->DiceScore, 3);
    s.SetBoard({".....", ".....", "..44.", ".....", "....."});
    s.SetPiece({4});
    s.DropOn(2, 1);
    EXPECT_EQ(s.Board()[2][1], 5);
    EXPECT_EQ(range->DiceScore, 4) << "a merge making 5 raises a ceiling of 3 only to 4";
    s.SetBoard({".....", ".....", "..11.", ".....", "....."});
    s.SetPiece({1});
    s.DropOn(2, 1);
    EXPECT_EQ(range->DiceScore, 4);
}

}  // namespace
}  // namespace pf::merge
