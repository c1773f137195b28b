#pragma once

#include <optional>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/board_solution.h"

namespace pf::puzzle {

// The built-in levels and the solver.
class Puzzle {
public:
    // The level lists in play order; every call returns boards with arrays of their own, each
    // with highlight index -1.
    static std::vector<Board> EasyPuzzles();
    static std::vector<Board> MediumPuzzles();
    static std::vector<Board> HardPuzzles();

    // A shortest solution in moves by breadth-first search, ties broken by the successor order
    // of Board::GetLegalMoves; none when the board cannot be solved or is not a valid board.
    static std::optional<BoardSolution> FindSolutionBFS(const Board& initial);
};

}  // namespace pf::puzzle
