#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/board_solution.h"

namespace pf::puzzle {

// Runs hint searches on worker threads, one per request, each on its own copy of the board.
// Only the latest request can deliver a result: starting a new request or stopping the current
// one leaves the earlier worker to finish and drops what it finds, so an old search never
// replaces the answer to a newer one. The worker and the caller share only the request's done
// flag and result, guarded by the request's lock.
//
// The object itself is used from one thread (the game's main thread). Destroying it waits for
// the workers still running.
class HintSolver {
public:
    using RequestId = std::uint64_t;

    HintSolver() = default;
    HintSolver(const HintSolver&) = delete;
    HintSolver& operator=(const HintSolver&) = delete;
    ~HintSolver();

    // Starts a search of a snapshot of `board`; later moves on `board` do not reach it.
    RequestId Start(const Board& board);

    // Stops waiting for `id`: its worker runs on, its result is dropped.
    void Stop(RequestId id);

    // Whether `id` is the request whose result is still wanted (started last, not stopped,
    // result not yet taken).
    bool IsCurrent(RequestId id) const;

    // The result of `id` once its worker is done: the outer optional is empty while the worker
    // runs or when `id` is not current; the inner one is empty when the board has no solution.
    // A result is handed out once.
    std::optional<std::optional<BoardSolution>> TakeResult(RequestId id);

private:
    struct Request;

    void JoinFinishedWorkers();

    struct Worker {
        std::thread thread;
        std::shared_ptr<Request> request;
    };

    std::vector<Worker> workers_;
    std::shared_ptr<Request> current_;
    RequestId nextId_ = 1;
};

}  // namespace pf::puzzle
