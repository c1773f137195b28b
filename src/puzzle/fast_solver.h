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
// sliding coordinate in three bits, a block's moves are looked up from the occupied cells of its
// line, and known boards live in an open-addressing set. It meets boards in exactly the order of
// Board::GetLegalMoves, leaving out only successors that are certainly known already, and tests
// the goal when a board is dequeued, so its solutions and board counts are the plain search's.
// Buffers are kept between calls: reuse one solver for many searches. Not thread-safe; use one
// solver per thread.
class FastSolver {
public:
    SearchResult Solve(const Board& initial);

private:
    using State = std::uint64_t;

    // Occupied cells, one byte per line: rows 0 to 7 (bit c for column c), then columns 0 to 7
    // (bit r for row r). Rows have room for column 6, where the solved key block ends.
    struct Lines {
        std::uint8_t cells[16] = {};
        // Moves one block's cells: clears those in `from`, sets those in `to`.
        void Flip(const Lines& from, const Lines& to);
    };

    struct Piece {
        std::uint32_t shift;      // where its position sits in the state
        std::uint32_t line;       // the line of cells it slides along, in Lines
        std::uint32_t movesBase;  // its kind's part of the move table
    };

    bool Prepare(const Board& initial);
    State Encode(const std::vector<Block>& blocks) const;
    std::vector<Block> Decode(State state) const;
    void ClearTable();
    // Doubles the known set (and the node arrays it bounds), keeping what it holds.
    void Grow();
    // Appends the successors of node `index` to the candidate buffer from position `n`, but
    // those its move makes known already, in Board::GetLegalMoves order; each is tagged with
    // `batchSlot` in its top byte. Returns the new end of the buffer.
    std::size_t Expand(std::size_t index, std::uint64_t batchSlot, std::size_t n);
    // Looks the first `count` candidates up in order, appending each new one as a node whose
    // parent is batch node `batchStart` plus its tag. Returns the new number of nodes.
    std::size_t Probe(std::size_t count, std::size_t batchStart, std::size_t tail);

    std::vector<Piece> pieces_;
    std::uint32_t allBlocks_ = 0;  // bit i for each block i
    std::vector<Block> templates_;
    // Cells of block i at position p, at [i * 8 + p].
    std::vector<Lines> cellLines_;
    // Blocks whose line of cells block i passes over moving between positions p and q, at
    // [(i * 8 + p) * 8 + q].
    std::vector<std::uint32_t> crossed_;
    // Successors of a batch of expanded nodes, waiting to be looked up in the known set.
    std::vector<State> candidates_;
    // The search's nodes in the order they were found: board, the node it was reached from,
    // and (once expanded) its occupied cells. Sized with the known set, which bounds their
    // number, so appending needs no check.
    std::vector<State> states_;
    std::vector<std::uint32_t> parents_;
    std::vector<Lines> occupied_;
    // Open addressing; an entry is a state tagged with the generation of the search that stored
    // it, so starting a search clears the set by moving to the next generation.
    std::vector<std::uint64_t> table_;
    int tableBits_ = 0;
    std::size_t tableLimit_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace pf::puzzle
