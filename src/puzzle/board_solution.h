#pragma once

#include <vector>

#include "puzzle/board.h"

namespace pf::puzzle {

// A shortest solution. `Moves` lists the boards as they are read off the solution stack: the
// start board first, then the board after each move, the solved board last (MoveCount + 1
// boards). Each board after the first carries the index of the block its move slid as its
// highlight index.
class BoardSolution {
public:
    int MoveCount = 0;
    std::vector<Board> Moves;
};

}  // namespace pf::puzzle
