#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/board_solution.h"

namespace pf::puzzle {

struct SearchResult {
    // A shortest solution; none when the board cannot be solved or is not a valid board.
    std::optional<BoardSolution> solution;
    // Distinct boards the search met, the start board included.
    std::size_t boardsMet = 0;
};

// Breadth-first search over a compact encoding: a board is one 64-bit word holding each block's
// sliding coordinate in three bits, collisions are tested on a bitmask of occupied cells, and
// known boards live in an open-addressing set. It explores boards in exactly the order of
// Board::GetLegalMoves and tests the goal when a board is dequeued, so its solutions are the
// ones of the plain search. Buffers are kept between calls: reuse one solver for many searches.
// Not thread-safe; use one solver per thread.
class FastSolver {
public:
    SearchResult Solve(const Board& initial);

private:
    using State = std::uint64_t;

    struct Node {
        State state;
        std::uint32_t parent;
        std::int8_t movedBlock;
        std::uint16_t depth;
    };

    struct Piece {
        bool horizontal;
        int fixed;  // row of a horizontal block, column of a vertical one
        int length;
        int maxPosition;  // highest position on its axis
    };

    bool Prepare(const Board& initial);
    State Encode(const std::vector<Block>& blocks) const;
    std::vector<Block> Decode(State state) const;
    std::uint64_t Occupancy(State state) const;
    // Adds `state` to the known set; false when it was known.
    bool Insert(State state);
    void Grow();

    std::vector<Piece> pieces_;
    std::vector<Block> templates_;
    // cellMasks_[i * 8 + p]: cells of block i at position p; rows are 8 bits apart so the key
    // block's second cell may stand in column 6.
    std::vector<std::uint64_t> cellMasks_;
    std::vector<Node> nodes_;
    std::vector<State> table_;
    std::size_t tableCount_ = 0;
};

}  // namespace pf::puzzle
