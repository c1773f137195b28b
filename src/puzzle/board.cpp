/*
 * Works out how far blocks can slide and which boards follow. CalculateMovement counts the free
 * steps on both sides of one block, with CountFree trying position after position against the
 * other blocks. GetLegalMoves turns those counts into new boards and leaves this one unchanged,
 * whereas AddNewValue changes a block in this board's own list.
 */
#include "puzzle/board.h"

#include "puzzle/extensions.h"

namespace pf::puzzle {
namespace {

// Counts the consecutive positions `block` can take, one cell at a time from where it stands,
// before it would hit one of `others`.
int CountFree(const Block& block, const std::vector<Block>& others, const std::vector<int>& steps) {
    int count = 0;
    for (int position : steps) {
        const Block moved = block.MovedTo(position);
        for (const Block& other : others) {
            // Stopping at the first hit keeps a block from jumping over another to free cells
            // beyond it.
            if (moved.Intersects(other)) return count;
        }
        ++count;
    }
    return count;
}

std::vector<int> ForwardRange(int start, int count) {
    std::vector<int> result;
    for (int i = 0; i < count; ++i) result.push_back(start + i);
    return result;
}

}  // namespace

bool Board::IsSolved() const {
    // An empty board counts as unsolved, and that test comes first because the key block is read
    // by index.
    return !_blocks->empty() && (*_blocks)[KeyIndex].Column() >= SolvedColumn;
}

Board::Movement Board::CalculateMovement(int index) const {
    const std::vector<Block>& blocks = *_blocks;
    const Block& block = blocks.at(static_cast<std::size_t>(index));
    // The block itself is left out, or the cells it holds now would stop its first step.
    const std::vector<Block> others =
        Extensions::ExceptElement(blocks, static_cast<std::size_t>(index));
    Movement movement;
    if (block.IsHorizontal()) {
        // The key block may go one cell further right than the others. With a Width of 6, a key
        // block of length 2 at column 3 gets 7 - 3 - 2 = 2 steps, where another block gets 1.
        const int limit = index == KeyIndex ? Width + 1 : Width;
        const int col = block.Column();
        movement.Left = CountFree(block, others, Extensions::ReverseRange(col - 1, col));
        movement.Right =
            CountFree(block, others, ForwardRange(col + 1, limit - col - block.Length()));
    } else {
        const int row = block.Row();
        movement.Up = CountFree(block, others, Extensions::ReverseRange(row - 1, row));
        movement.Down =
            CountFree(block, others, ForwardRange(row + 1, Height - row - block.Length()));
    }
    return movement;
}

Block Board::AddNewValue(int index, int val) {
    Block& block = _blocks->at(static_cast<std::size_t>(index));
    block = block.MovedTo(val);
    return block;
}

std::vector<Board> Board::GetLegalMoves() const {
    std::vector<Board> successors;
    const std::vector<Block>& blocks = *_blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int index = static_cast<int>(i);
        const Block& block = blocks[i];
        const Movement m = CalculateMovement(index);
        const int at = block.Position();
        auto emit = [&](int position) {
            successors.emplace_back(index,
                                    Extensions::ReplaceElement(blocks, i, block.MovedTo(position)));
        };
        // First the direction of growing position for horizontal blocks (right), of shrinking
        // position for vertical ones (up), each farthest first.
        const int towardsFirst = block.IsHorizontal() ? m.Right : m.Up;
        const int towardsSecond = block.IsHorizontal() ? m.Left : m.Down;
        const int firstSign = block.IsHorizontal() ? 1 : -1;
        // A horizontal block at column 2 with two free steps to the right yields column 4, then
        // column 3.
        for (int k = towardsFirst; k >= 1; --k) emit(at + firstSign * k);
        for (int k = towardsSecond; k >= 1; --k) emit(at - firstSign * k);
    }
    return successors;
}

bool Board::Equals(const Board& other) const {
    return *_blocks == *other._blocks;
}

std::size_t Board::GetHashCode() const {
    std::size_t hash = 0;
    // Exclusive-or ignores the order of the blocks while Equals does not; equal boards still get
    // equal hashes.
    for (const Block& block : *_blocks) hash ^= block.GetHashCode();
    return hash;
}

}  // namespace pf::puzzle
