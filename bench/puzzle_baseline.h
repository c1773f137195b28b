#pragma once

// The straightforward breadth-first search over Board values: every successor is a fresh copy
// of the block array (Board::GetLegalMoves), known boards sit in a node-based hash set keyed by
// the exclusive-or board hash, and nodes are linked through shared pointers. It is the yardstick
// for the fast solver, both for speed and for the exact solutions it must reproduce.

#include <cstddef>
#include <memory>
#include <optional>
#include <queue>
#include <unordered_set>

#include "puzzle/board.h"
#include "puzzle/board_move.h"
#include "puzzle/board_solution.h"

namespace pf::puzzle::baseline {

struct BaselineResult {
    std::optional<BoardSolution> solution;
    std::size_t boardsMet = 0;  // distinct boards met, the start board included
};

inline BaselineResult FindSolutionBFS(const Board& initial) {
    BaselineResult result;
    std::queue<std::shared_ptr<const BoardMove>> queue;
    std::unordered_set<Board> known;  // the start board is not put in the set
    known.reserve(1024);
    queue.push(std::make_shared<const BoardMove>(initial, 0, nullptr));
    std::shared_ptr<const BoardMove> goal;
    while (!queue.empty()) {
        std::shared_ptr<const BoardMove> node = queue.front();
        queue.pop();
        if (node->Board.IsSolved()) {
            goal = node;
            break;
        }
        for (Board& next : node->Board.GetLegalMoves()) {
            if (!known.insert(next).second) continue;
            queue.push(
                std::make_shared<const BoardMove>(std::move(next), node->MoveCount + 1, node));
        }
    }
    result.boardsMet = known.size() + (known.contains(initial) ? 0 : 1);
    if (!goal) return result;
    BoardSolution solution;
    solution.MoveCount = goal->MoveCount;
    for (const BoardMove* at = goal.get(); at != nullptr; at = at->PreviousMove.get()) {
        solution.Moves.insert(solution.Moves.begin(), at->Board);
    }
    result.solution = std::move(solution);
    return result;
}

}  // namespace pf::puzzle::baseline
