/*
 * Checks a board in two passes and returns the text of the first problem met, so later ones go
 * unreported. The first pass judges each block alone; the second compares pairs and so sees only
 * blocks whose orientation, length and place were accepted.
 */
#include "puzzle/board_check.h"

#include <cstddef>

namespace pf::puzzle {

std::optional<std::string> FindBoardProblem(const Board& board) {
    const std::vector<Block>& blocks = board.Blocks();
    if (blocks.empty()) return "no blocks";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const std::string name = "block " + std::to_string(i);
        // Comes first because the code below takes a block that is not horizontal as vertical.
        if (b.Orientation() != BlockOrientation::Horizontal &&
            b.Orientation() != BlockOrientation::Vertical) {
            return name + " has no valid orientation";
        }
        if (b.Length() != 2 && b.Length() != 3) return name + " has length other than 2 and 3";
        if (i == Board::KeyIndex) {
            if (!b.IsHorizontal() || b.Length() != 2 || b.Row() != Board::HoleRow) {
                return std::string("key block is not a horizontal 2-block in row ") +
                       std::to_string(Board::HoleRow);
            }
            if (!Block::IsInRange(b.Column(), 0, Board::SolvedColumn)) {
                return "key block is outside the grid";
            }
            // The general bound below would stop a 2-block at column 6 - 2 = 4 and reject the
            // solved key block at column 5.
            continue;
        }
        // The first cell's room is checked rather than the last cell's place, which for rows
        // or columns near the end of the int range lies past it.
        const int rows = b.IsHorizontal() ? 1 : b.Length();
        const int cols = b.IsHorizontal() ? b.Length() : 1;
        // A vertical 3-block may start in rows 0 to 3, a horizontal one in columns 0 to 3.
        if (!Block::IsInRange(b.Row(), 0, Board::Height - rows) ||
            !Block::IsInRange(b.Column(), 0, Board::Width - cols)) {
            return name + " is outside the grid";
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Starting at i + 1 tests each pair once and no block against itself.
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            if (blocks[i].Intersects(blocks[j])) {
                return "blocks " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
            }
        }
    }
    return std::nullopt;
}

}  // namespace pf::puzzle
