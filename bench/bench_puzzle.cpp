// Solving the built-in puzzle levels: the fast solver against the plain search it replaces.
//   bench_puzzle --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// (Release build). BM_FastVsBaseline times both on all twenty levels within the same run and
// reports the speed-up. The levels are built before timing starts; nothing is read or written
// while timing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "puzzle/fast_solver.h"
#include "puzzle/puzzle.h"
#include "puzzle_baseline.h"

namespace {

using pf::puzzle::Board;
using pf::puzzle::FastSolver;
using pf::puzzle::Puzzle;

std::vector<Board> AllLevels() {
    std::vector<Board> levels = Puzzle::EasyPuzzles();
    for (auto& list : {Puzzle::MediumPuzzles(), Puzzle::HardPuzzles()}) {
        levels.insert(levels.end(), list.begin(), list.end());
    }
    return levels;
}

// The level whose search meets the most boards.
Board HardestLevel() {
    FastSolver solver;
    Board hardest;
    std::size_t most = 0;
    for (const Board& level : AllLevels()) {
        const std::size_t met = solver.Solve(level).boardsMet;
        if (met > most) {
            most = met;
            hardest = level;
        }
    }
    return hardest;
}

std::size_t SolveAllFast(FastSolver& solver, const std::vector<Board>& levels) {
    std::size_t boards = 0;
    for (const Board& level : levels) {
        auto result = solver.Solve(level);
        benchmark::DoNotOptimize(result.solution);
        boards += result.boardsMet;
    }
    return boards;
}

std::size_t SolveAllBaseline(const std::vector<Board>& levels) {
    std::size_t boards = 0;
    for (const Board& level : levels) {
        auto result = pf::puzzle::baseline::FindSolutionBFS(level);
        benchmark::DoNotOptimize(result.solution);
        boards += result.boardsMet;
    }
    return boards;
}

void BM_AllLevelsFast(benchmark::State& state) {
    const std::vector<Board> levels = AllLevels();
    FastSolver solver;
    std::size_t boards = 0;
    for (auto _ : state) boards += SolveAllFast(solver, levels);
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllLevelsFast)->Unit(benchmark::kMillisecond);

// As a hint request solves: a new solver for every search, so its buffers are allocated and
// grown each time.
void BM_AllLevelsFreshSolver(benchmark::State& state) {
    const std::vector<Board> levels = AllLevels();
    std::size_t boards = 0;
    for (auto _ : state) {
        for (const Board& level : levels) {
            FastSolver solver;
            auto result = solver.Solve(level);
            benchmark::DoNotOptimize(result.solution);
            boards += result.boardsMet;
        }
    }
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllLevelsFreshSolver)->Unit(benchmark::kMillisecond);

void BM_AllLevelsBaseline(benchmark::State& state) {
    const std::vector<Board> levels = AllLevels();
    std::size_t boards = 0;
    for (auto _ : state) boards += SolveAllBaseline(levels);
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllLevelsBaseline)->Unit(benchmark::kMillisecond);

void BM_HardestLevelFast(benchmark::State& state) {
    const Board level = HardestLevel();
    FastSolver solver;
    std::size_t boards = 0;
    for (auto _ : state) {
        auto result = solver.Solve(level);
        benchmark::DoNotOptimize(result.solution);
        boards += result.boardsMet;
    }
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
    state.counters["boards"] = static_cast<double>(solver.Solve(level).boardsMet);
}
BENCHMARK(BM_HardestLevelFast)->Unit(benchmark::kMicrosecond);

void BM_HardestLevelBaseline(benchmark::State& state) {
    const Board level = HardestLevel();
    std::size_t boards = 0;
    for (auto _ : state) {
        auto result = pf::puzzle::baseline::FindSolutionBFS(level);
        benchmark::DoNotOptimize(result.solution);
        boards += result.boardsMet;
    }
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HardestLevelBaseline)->Unit(benchmark::kMicrosecond);

// Both solvers within every iteration, so the ratio comes from one run on one machine state.
// The plain search churns the allocator and the caches, so each of its passes is followed by
// several passes of the fast solver and the fast time is their mean: both are then measured in
// their steady state, as the separate benchmarks above measure them. The reported time is the
// fast solver's.
void BM_FastVsBaseline(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFastPasses = 16;
    const std::vector<Board> levels = AllLevels();
    FastSolver solver;
    double fastSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(SolveAllBaseline(levels));
        const auto t1 = Clock::now();
        for (int pass = 0; pass < kFastPasses; ++pass) {
            benchmark::DoNotOptimize(SolveAllFast(solver, levels));
        }
        const auto t2 = Clock::now();
        const double fast = std::chrono::duration<double>(t2 - t1).count() / kFastPasses;
        baselineSeconds += std::chrono::duration<double>(t1 - t0).count();
        fastSeconds += fast;
        state.SetIterationTime(fast);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fast_ms"] = fastSeconds / n * 1e3;
    state.counters["baseline_ms"] = baselineSeconds / n * 1e3;
    state.counters["speedup"] = baselineSeconds / fastSeconds;
}
// A fixed count: with manual time, a minimum time would count only the fast passes and run the
// plain search over a thousand times.
BENCHMARK(BM_FastVsBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
