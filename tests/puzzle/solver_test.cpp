/*
 * Checks the puzzle solvers on the built-in levels and on small hand-made boards. One test pins
 * how long the solutions of Puzzle::FindSolutionBFS are and walks through each of them board by
 * board, another holds FastSolver to the result of the baseline search, and a third covers boards
 * that are solved, unsolvable or malformed. AllLevels feeds the first two, and the expected values
 * are matched to it by position. A FastSolver is used for several boards in a row, so a Solve that
 * depended on what an earlier one left behind could show up here as a mismatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/fast_solver.h"
#include "puzzle/notation.h"
#include "puzzle/puzzle.h"
#include "puzzle_baseline.h"

namespace pf::puzzle {
namespace {

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

// The name only labels failures through SCOPED_TRACE, so that a failed check inside a loop says
// which board it was on.
struct Level {
    std::string name;
    Board board;
};

// Puts the easy, medium and hard lists one after another and numbers each from 1, so the first
// board of the hard list becomes "Hard 1". The table of expected values relies on this order.
std::vector<Level> AllLevels() {
    std::vector<Level> levels;
    // The pairs hold the lists by value, so the references bound in the loop below stay valid
    // until it ends.
    const std::pair<const char*, std::vector<Board>> lists[] = {{"Easy", Puzzle::EasyPuzzles()},
                                                                {"Medium", Puzzle::MediumPuzzles()},
                                                                {"Hard", Puzzle::HardPuzzles()}};
    for (const auto& [difficulty, boards] : lists) {
        for (std::size_t i = 0; i < boards.size(); ++i) {
            levels.push_back({std::string(difficulty) + " " + std::to_string(i + 1), boards[i]});
        }
    }
    return levels;
}

TEST(SolverTest, ShortestSolutionsAndFirstHintsOfTheBuiltInLevels) {
    struct Expected {
        int moves;
        const char* firstMove;  // "block: from -> to", or empty when not listed
    };
    // Row n belongs to levels[n], so a level added or moved in a built-in list needs the same
    // change here. An empty firstMove skips only the check of the first move.
    const std::vector<Expected> table = {
        {18, "1: V 0,2,3 -> V 1,2,3"},  // Easy 1
        {14, ""},
        {15, ""},
        {16, "0: H 2,1,2 -> H 2,0,2"},  // Easy 4
        {15, ""},
        {15, ""},
        {15, ""},
        {16, ""},
        {20, ""},
        {16, ""},
        {15, ""},
        {18, ""},
        {8, ""},
        {19, ""},
        {18, "2: V 0,5,3 -> V 2,5,3"},  // Medium 1
        {25, ""},
        {22, ""},
        {34, "2: V 2,5,3 -> V 1,5,3"},  // Hard 1
        {26, ""},
        {23, ""},
    };
    const std::vector<Level> levels = AllLevels();
    // Must stop the test on a mismatch, because the loop indexes the table with the level's
    // number.
    ASSERT_EQ(levels.size(), table.size());
    for (std::size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE(levels[n].name);
        const auto solution = Puzzle::FindSolutionBFS(levels[n].board);
        ASSERT_TRUE(solution);
        EXPECT_EQ(solution->MoveCount, table[n].moves);
        // Moves starts with the untouched board and adds one board per move, so an 18-move
        // solution holds 19 boards.
        ASSERT_EQ(solution->Moves.size(), static_cast<std::size_t>(solution->MoveCount) + 1);
        EXPECT_EQ(solution->Moves.front(), levels[n].board);
        // No block has moved yet on the starting board, which is what -1 stands for.
        EXPECT_EQ(solution->Moves.front().HighlightIndex(), -1);

        // Each step moves exactly the block it names, and the last one takes the key block out.
        for (std::size_t s = 1; s < solution->Moves.size(); ++s) {
            const Board& before = solution->Moves[s - 1];
            const Board& after = solution->Moves[s];
            // Blocks keep their index from one board to the next, so comparing index by index
            // finds the moved one. A slide over several cells is still one step: Medium 1 opens
            // with V 0,5,3 -> V 2,5,3.
            int changed = 0;
            for (std::size_t k = 0; k < after.Blocks().size(); ++k) {
                if (after.Blocks()[k] != before.Blocks()[k]) {
                    ++changed;
                    EXPECT_EQ(static_cast<int>(k), after.HighlightIndex());
                }
            }
            EXPECT_EQ(changed, 1) << "step " << s;
        }
        const Board& last = solution->Moves.back();
        EXPECT_EQ(last.HighlightIndex(), 0);
        // A block is given as row, column and length, so this one covers columns 5 and 6. That is
        // one step beyond {H, 2, 4, 2}, which ends in column 5, the last one on the board.
        EXPECT_EQ(last.Blocks()[0], Block(H, 2, 5, 2));

        if (*table[n].firstMove != '\0') {
            const Board& first = solution->Moves[1];
            const auto i = static_cast<std::size_t>(first.HighlightIndex());
            // The old place is read from the level and the new one from the first board after it,
            // both at the moved block's index. For Easy 1 that gives block 1 sliding from row 0 to
            // row 1.
            EXPECT_EQ(std::to_string(i) + ": " + ToNotation(levels[n].board.Blocks()[i]) + " -> " +
                          ToNotation(first.Blocks()[i]),
                      table[n].firstMove);
        }
    }
}

// The fast search must reproduce the plain search exactly: the same boards in the same order,
// the same moved blocks and the same number of boards met on the way.
TEST(SolverTest, FastSearchGivesThePlainSearchsSolutionOnEveryLevel) {
    FastSolver solver;  // reused across levels, as the benchmark and the tool do
    std::vector<Level> cases = AllLevels();
    // The vertical block covers rows 0-2 of column 2, so it crosses the key block's row but stands
    // behind it and does not bar the way out.
    cases.push_back({"key block one step from the exit", Board({{H, 2, 4, 2}, {V, 0, 2, 3}})});
    cases.push_back({"a level after some moves", [] {
                         Board b = Puzzle::HardPuzzles()[0].Clone();
                         b.AddNewValue(2, 1);
                         b.AddNewValue(8, 4);
                         return b;
                     }()});
    for (const Level& level : cases) {
        SCOPED_TRACE(level.name);
        const baseline::BaselineResult plain = baseline::FindSolutionBFS(level.board);
        const SearchResult fast = solver.Solve(level.board);
        ASSERT_TRUE(plain.solution);
        ASSERT_TRUE(fast.solution);
        EXPECT_EQ(fast.boardsMet, plain.boardsMet);
        EXPECT_EQ(fast.solution->MoveCount, plain.solution->MoveCount);
        // The loop indexes both lists with one counter, so different lengths have to end the test
        // here.
        ASSERT_EQ(fast.solution->Moves.size(), plain.solution->Moves.size());
        for (std::size_t s = 0; s < plain.solution->Moves.size(); ++s) {
            EXPECT_EQ(fast.solution->Moves[s], plain.solution->Moves[s]) << "step " << s;
            // Compared apart from the boards, so the check holds whether or not board equality
            // takes the moved block into account.
            EXPECT_EQ(fast.solution->Moves[s].HighlightIndex(),
                      plain.solution->Moves[s].HighlightIndex())
                << "step " << s;
        }
    }
}

TEST(SolverTest, EdgeBoards) {
    FastSolver solver;

    const auto oneStep = solver.Solve(Board({{H, 2, 4, 2}, {V, 3, 0, 2}}));
    ASSERT_TRUE(oneStep.solution);
    EXPECT_EQ(oneStep.solution->MoveCount, 1);
    EXPECT_EQ(oneStep.solution->Moves[1].Blocks()[0], Block(H, 2, 5, 2));

    // A board that is solved from the start still has a solution: no moves, the board itself as
    // the only entry, and a count of one board met.
    const Board solved({{H, 2, 5, 2}, {V, 0, 0, 3}});
    const auto none = solver.Solve(solved);
    ASSERT_TRUE(none.solution);
    EXPECT_EQ(none.solution->MoveCount, 0);
    ASSERT_EQ(none.solution->Moves.size(), 1u);
    EXPECT_EQ(none.solution->Moves[0], solved);
    EXPECT_EQ(none.boardsMet, 1u);

    // Column 4 is walled off by two vertical blocks that cannot move.
    const Board walled({{H, 2, 0, 2}, {V, 0, 4, 3}, {V, 3, 4, 3}, {V, 0, 0, 2}});
    const auto unsolvable = solver.Solve(walled);
    EXPECT_FALSE(unsolvable.solution);
    // The wall leaves the key block 3 starting columns, 0 to 2, and the block in column 0 has 5
    // starting rows, which makes 15 pairs. With the key block in column 0, starting rows 1 and 2
    // would cover row 2 as well, so 2 pairs drop out and 13 remain.
    EXPECT_EQ(unsolvable.boardsMet, baseline::FindSolutionBFS(walled).boardsMet);
    // Key block in columns 0-2 times V 0,0,2 in rows 0-4, less the two where they overlap.
    EXPECT_EQ(unsolvable.boardsMet, 13u);
    EXPECT_FALSE(Puzzle::FindSolutionBFS(walled));

    // Boards that cannot occur in play give no solution rather than a search on bad data.
    EXPECT_FALSE(solver.Solve(Board()).solution);
    // These two share a cell: they cover columns 0-1 and 1-2 of the same row.
    EXPECT_FALSE(solver.Solve(Board({{H, 2, 0, 2}, {H, 2, 1, 2}})).solution);
    // Block 0 has to be the horizontal key block, and here it is vertical.
    EXPECT_FALSE(solver.Solve(Board({{V, 1, 0, 2}})).solution);
    // Starting in row 5 with length 2, the second block would reach row 6, below the last row.
    EXPECT_FALSE(solver.Solve(Board({{H, 2, 0, 2}, {V, 5, 0, 2}})).solution);
}

}  // namespace
}  // namespace pf::puzzle
