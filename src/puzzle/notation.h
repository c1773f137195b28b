#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/board.h"

namespace pf::puzzle {

// The level notation: a block is its orientation (H or V), then row, column and length, as in
// "H 2,0,2"; a board lists its blocks in index order separated by "; ".
std::string ToNotation(const Block& block);
std::string ToNotation(const Board& board);

// Parses a board in the level notation. Blocks are separated by ';' (a trailing one is
// allowed), spaces around items are ignored. Gives the blocks, or a description of what is
// malformed. Only the form is checked here; see FindBoardProblem for whether it can be played.
struct NotationError {
    std::string message;
};
std::variant<std::vector<Block>, NotationError> ParseBlocks(std::string_view text);

}  // namespace pf::puzzle
