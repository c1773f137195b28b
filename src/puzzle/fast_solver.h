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
        std::uint16_t movedBlock;
        std::uint16_t depth;
    };

    struct Piece {
        bool horizontal;
        int length;
        int lineShift;       // where the block's row (or column) starts in its occupancy word
        std::uint32_t wall;  // cells past the end of its line, marked as taken
    };

    struct CellMasks {
        std::uint64_t byRow;     // bit row * 8 + col
        std::uint64_t byColumn;  // bit col * 8 + row
    };

    bool Prepare(const Board& initial);
    State Encode(const std::vector<Block>& blocks) const;
    std::vector<Block> Decode(State state) const;
    // Adds `state` to the known set; false when it was known.
    bool Insert(State state);
    // Insert for the hot loop: the table and its count come in as locals, which the compiler
    // can keep in registers across the stores into the node list.
    bool InsertLocal(State state, std::uint64_t*& table, std::size_t& mask, std::size_t& count);
    void Grow();
    void ClearTable();

    std::vector<Piece> pieces_;
    std::vector<Block> templates_;
    // Cells of block i at position p, at [i * 8 + p]. Rows are 8 bits apart so the key block's
    // second cell may stand in column 6, and each line of cells is one byte of its word.
    std::vector<CellMasks> cellMasks_;
    std::vector<Node> nodes_;
    // Open addressing; an entry is a state tagged with the generation of the search that stored
    // it, so starting a search clears the set by moving to the next generation.
    std::vector<std::uint64_t> table_;
    std::uint64_t generation_ = 0;
    std::size_t tableCount_ = 0;
};

}  // namespace pf::puzzle
