#include "puzzle/hint_solver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

constexpr auto H = BlockOrientation::Horizontal;

// Polls like the game's frame loop does until the request answers or stops being current.
std::optional<std::optional<BoardSolution>> WaitFor(HintSolver& solver, HintSolver::RequestId id) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (solver.IsCurrent(id) && std::chrono::steady_clock::now() < deadline) {
        if (auto result = solver.TakeResult(id)) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(HintSolverTest, SolvesASnapshotTakenWhenTheRequestStarts) {
    HintSolver solver;
    Board board = Puzzle::EasyPuzzles()[0];
    const Board start = board.Clone();
    const HintSolver::RequestId id = solver.Start(board);
    board.AddNewValue(1, 1);  // the player moves on while the worker searches

    const auto result = WaitFor(solver, id);
    ASSERT_TRUE(result);
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->MoveCount, 18);
    EXPECT_EQ((*result)->Moves.front(), start);
    EXPECT_FALSE(solver.IsCurrent(id)) << "a result is handed out once";
    EXPECT_FALSE(solver.TakeResult(id));
}

TEST(HintSolverTest, AStoppedOrSupersededRequestNeverDeliversItsResult) {
    HintSolver solver;
    // Stopped like a reload does, then a new request on another level.
    const HintSolver::RequestId stopped = solver.Start(Puzzle::HardPuzzles()[0]);
    solver.Stop(stopped);
    const HintSolver::RequestId superseded = solver.Start(Puzzle::HardPuzzles()[2]);
    const HintSolver::RequestId latest = solver.Start(Puzzle::EasyPuzzles()[12]);

    EXPECT_FALSE(solver.IsCurrent(stopped));
    EXPECT_FALSE(solver.IsCurrent(superseded));
    const auto result = WaitFor(solver, latest);
    ASSERT_TRUE(result && *result);
    EXPECT_EQ((*result)->MoveCount, 8);  // Easy 13, not Hard 1 (34) or Hard 3 (23)

    // Even once their workers are done the old requests stay silent.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(solver.TakeResult(stopped));
    EXPECT_FALSE(solver.TakeResult(superseded));
}

TEST(HintSolverTest, UnsolvableBoardAnswersWithNoSolution) {
    HintSolver solver;
    const Board walled({{H, 2, 0, 2},
                        {BlockOrientation::Vertical, 0, 4, 3},
                        {BlockOrientation::Vertical, 3, 4, 3}});
    const auto result = WaitFor(solver, solver.Start(walled));
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

TEST(HintSolverTest, DestroyingTheSolverWaitsForRunningWorkers) {
    for (int i = 0; i < 4; ++i) {
        HintSolver solver;
        solver.Start(Puzzle::HardPuzzles()[2]);
        solver.Start(Puzzle::HardPuzzles()[0]);
    }
}

}  // namespace
}  // namespace pf::puzzle
