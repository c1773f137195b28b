#pragma once

#include <memory>

#include "puzzle/board.h"

namespace pf::puzzle {

// A node of the breadth-first search: a board, its distance in moves from the start board and
// the node it was reached from (none for the start node).
class BoardMove {
public:
    BoardMove(pf::puzzle::Board board, int moveCount, std::shared_ptr<const BoardMove> previousMove)
        : Board(std::move(board)), MoveCount(moveCount), PreviousMove(std::move(previousMove)) {}

    pf::puzzle::Board Board;
    int MoveCount = 0;
    std::shared_ptr<const BoardMove> PreviousMove;
};

}  // namespace pf::puzzle
