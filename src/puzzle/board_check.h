#pragma once

#include <optional>
#include <string>

#include "puzzle/board.h"

namespace pf::puzzle {

// Why `board` cannot occur in play, or none when it can: the key block (index 0) must be a
// horizontal block of length 2 in the exit row, at most at the solved column; every other block
// has length 2 or 3 and lies inside the grid; no two blocks share a cell.
std::optional<std::string> FindBoardProblem(const Board& board);

}  // namespace pf::puzzle
