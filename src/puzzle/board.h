#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "puzzle/block.h"

namespace pf::puzzle {

// A position of the puzzle. Copies share one block array, so a block moved in place through
// AddNewValue is seen by every copy; use Clone() for an independent board.
class Board {
public:
    static constexpr int Width = 6;
    static constexpr int Height = 6;
    static constexpr int HoleRow = 2;
    // Index of the key block, the one that leaves through the exit in HoleRow.
    static constexpr int KeyIndex = 0;
    // The key block is solved at this column (its second cell is then outside the grid).
    static constexpr int SolvedColumn = Width - 1;

    // Free cells around a block, in the order Left, Right, Up, Down.
    struct Movement {
        int Left = 0;
        int Right = 0;
        int Up = 0;
        int Down = 0;

        Movement() = default;
        Movement(int left, int right, int up, int down)
            : Left(left), Right(right), Up(up), Down(down) {}
        friend bool operator==(const Movement&, const Movement&) = default;
    };

    Board() : Board(std::vector<Block>{}) {}
    explicit Board(std::vector<Block> blocks) : Board(-1, std::move(blocks)) {}
    Board(int highlightIndex, std::vector<Block> blocks)
        : _blocks(std::make_shared<std::vector<Block>>(std::move(blocks))),
          _highlightIndex(highlightIndex) {}

    const std::vector<Block>& Blocks() const { return *_blocks; }
    int HighlightIndex() const { return _highlightIndex; }

    // A board with the same blocks in an array of its own.
    Board Clone() const { return Board(_highlightIndex, *_blocks); }

    // True when the key block has reached the exit.
    bool IsSolved() const;

    // The positions block `index` could slide to, counted cell by cell from where it stands up
    // to the first collision or the edge; the key block may reach column 5.
    Movement CalculateMovement(int index) const;

    // Slides block `index` in place to `val` (column if horizontal, row if vertical) and
    // returns it. Callers pass only positions CalculateMovement allowed or recorded earlier.
    Block AddNewValue(int index, int val);

    // Every board one move away, block by block in index order; horizontal blocks rightwards
    // then leftwards, vertical ones upwards then downwards, farthest position first.
    std::vector<Board> GetLegalMoves() const;

    // Value equality over the blocks, index by index; the highlight index takes no part.
    bool Equals(const Board& other) const;
    friend bool operator==(const Board& a, const Board& b) { return a.Equals(b); }

    // Exclusive-or of the block hashes.
    std::size_t GetHashCode() const;

private:
    std::shared_ptr<std::vector<Block>> _blocks;
    int _highlightIndex = -1;
};

}  // namespace pf::puzzle

template <>
struct std::hash<pf::puzzle::Board> {
    std::size_t operator()(const pf::puzzle::Board& board) const { return board.GetHashCode(); }
};
