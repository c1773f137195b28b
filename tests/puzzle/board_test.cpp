/*
 * Checks how blocks overlap, how far they may slide, which boards a position leads to, and when
 * two boards count as equal. Expected values are written out by hand, with boards built inline or
 * taken from the level lists. Equality compares blocks at each index, while the hash ignores their
 * order. Copying a board shares its block array and only Clone separates it, so the tests that
 * call AddNewValue also check which other boards see the change.
 */
#include "puzzle/board.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <utility>
#include <vector>

#include "puzzle/notation.h"
#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

// Levels count from 1, so level 1 reads element 0. Level 0 would wrap to a huge index, and at()
// would throw.
Board Easy(int level) {
    return Puzzle::EasyPuzzles().at(static_cast<std::size_t>(level - 1));
}

TEST(BlockTest, IntersectsComparesCellSets) {
    struct Case {
        Block a, b;
        bool expected;
    };
    // A block is written as orientation, row, column, length: {H, 2, 0, 2} covers columns 0 and 1
    // of row 2, so a block starting at column 2 only touches it.
    const Case cases[] = {
        {{H, 2, 0, 2}, {H, 2, 1, 3}, true},   // same row, overlapping columns
        {{H, 2, 0, 2}, {H, 2, 2, 3}, false},  // same row, touching ends
        {{H, 2, 0, 3}, {H, 3, 0, 3}, false},  // neighbouring rows
        {{V, 0, 2, 3}, {V, 2, 2, 2}, true},   // same column, overlapping rows
        {{V, 0, 2, 3}, {V, 3, 2, 2}, false},
        {{H, 2, 0, 3}, {V, 0, 2, 3}, true},   // crossing at (2, 2)
        {{H, 2, 0, 2}, {V, 0, 2, 3}, false},  // passes just right of the horizontal block
        {{H, 3, 1, 3}, {V, 0, 2, 3}, false},  // passes just below the vertical block
        {{V, 1, 4, 2}, {H, 2, 3, 2}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.expected) << ToNotation(c.a) << " / " << ToNotation(c.b);
        // The swapped call fails if the answer depends on which block is asked.
        EXPECT_EQ(c.b.Intersects(c.a), c.expected) << ToNotation(c.b) << " / " << ToNotation(c.a);
    }
}

TEST(BoardTest, CalculateMovementCountsFreeCellsToTheFirstCollision) {
    struct Case {
        const char* what;
        Board board;
        int index;
        // Free cells in the order left, right, up, down. A block on columns 0 and 1 facing a wall
        // in column 4 gets 2 to the right, for columns 2 and 3.
        Board::Movement expected;
    };
    const Case cases[] = {
        {"Easy 1 key block is boxed in", Easy(1), 0, {0, 0, 0, 0}},
        {"key block at column 4 may leave", Board({{H, 2, 4, 2}}), 0, {4, 1, 0, 0}},
        {"other block ending in column 5 stops at the edge",
         Board({{H, 2, 0, 2}, {H, 4, 4, 2}}),
         1,
         {4, 0, 0, 0}},
        {"stops at the first collision",
         Board({{H, 2, 0, 2}, {H, 4, 0, 2}, {V, 3, 4, 3}}),
         1,
         {0, 2, 0, 0}},
        {"vertical in row 0 moves down only", Board({{H, 2, 0, 2}, {V, 0, 5, 3}}), 1, {0, 0, 0, 3}},
        {"vertical between two blocks",
         Board({{H, 2, 2, 2}, {V, 3, 1, 2}, {H, 0, 0, 2}}),
         1,
         {0, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.board.CalculateMovement(c.index), c.expected) << c.what;
    }
}

TEST(BoardTest, SuccessorsOfEasyLevel4FollowBlockAndDirectionOrder) {
    const Board start = Easy(4);
    std::vector<std::pair<int, int>> moved;  // (block, new position)
    for (const Board& next : start.GetLegalMoves()) {
        // A successor's highlight index names the block that moved, so the other blocks must match
        // the start.
        const int i = next.HighlightIndex();
        moved.emplace_back(i, next.Blocks()[static_cast<std::size_t>(i)].Position());
        for (std::size_t k = 0; k < next.Blocks().size(); ++k) {
            if (static_cast<int>(k) != i) {
                EXPECT_EQ(next.Blocks()[k], start.Blocks()[k]);
            }
        }
    }
    // Order matters here: block 2 lists 0, then 3 before 2, so the longer slide to the right or
    // down precedes the shorter.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {1, 2}, {2, 0},
                                                       {2, 3}, {2, 2}, {6, 4}, {6, 3}};
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(start, Easy(4)) << "generating successors must not move blocks of the board";
}

TEST(BoardTest, EqualityComparesBlocksIndexByIndex) {
    // Same blocks in another index order: different boards, though the order-free hash agrees.
    EXPECT_NE(Easy(4), Easy(10));
    EXPECT_EQ(Easy(4).GetHashCode(), Easy(10).GetHashCode());
    // Both boards stay in the set only because operator== tells them apart; equality that ignored
    // index order would leave one.
    const std::unordered_set<Board> set = {Easy(4), Easy(10)};
    EXPECT_EQ(set.size(), 2u);

    // The highlight index takes no part.
    const Board loaded = Easy(3);
    const Board highlighted(5, loaded.Blocks());
    EXPECT_EQ(loaded, highlighted);
    EXPECT_EQ(loaded.GetHashCode(), highlighted.GetHashCode());
    EXPECT_EQ(Easy(3), Easy(6));
    EXPECT_EQ(Easy(7), Easy(11));

    // One block differs.
    Board moved = Easy(3).Clone();
    moved.AddNewValue(7, 3);
    EXPECT_NE(moved, Easy(3));
    // The first board is a prefix of the second, so a differing block count must also make boards
    // unequal.
    EXPECT_NE(Board({{H, 2, 0, 2}}), Board({{H, 2, 0, 2}, {V, 0, 5, 2}}));
}

TEST(BoardTest, CopiesShareTheirArrayAndClonesDoNot) {
    Board board = Easy(1);
    const Board copy = board;
    const Board clone = board.Clone();
    // Position 5 puts the two-cell key block on columns 5 and 6, past the last column, which
    // counts as solved.
    EXPECT_EQ(board.AddNewValue(0, 5), Block(H, 2, 5, 2));
    EXPECT_TRUE(board.IsSolved());
    EXPECT_TRUE(copy.IsSolved());
    EXPECT_FALSE(clone.IsSolved());
}

TEST(PuzzleTest, LevelListsHoldTheTableWithFreshArraysPerCall) {
    EXPECT_EQ(Puzzle::EasyPuzzles().size(), 14u);
    EXPECT_EQ(Puzzle::MediumPuzzles().size(), 3u);
    EXPECT_EQ(Puzzle::HardPuzzles().size(), 3u);
    EXPECT_EQ(ToNotation(Puzzle::HardPuzzles()[2]),
              "H 2,0,2; V 0,0,2; V 0,3,2; H 0,4,2; H 1,1,2; V 1,4,3; V 2,3,2; H 3,0,3; V 3,5,2; "
              "V 4,2,2; H 4,3,2; H 5,0,2");

    Board first = Puzzle::MediumPuzzles()[2];
    const Board second = Puzzle::MediumPuzzles()[2];
    EXPECT_EQ(first.HighlightIndex(), -1);
    // Moves block 1 from row 3 to row 0 in this board's array; lists fetched before and after must
    // still show row 3.
    first.AddNewValue(1, 0);
    EXPECT_EQ(second.Blocks()[1], Block(V, 3, 1, 3));
    EXPECT_EQ(Puzzle::MediumPuzzles()[2].Blocks()[1], Block(V, 3, 1, 3));
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace pf::puzzle
