#include "puzzle/hint_solver.h"

#include <mutex>

#include "puzzle/fast_solver.h"

namespace pf::puzzle {

struct HintSolver::Request {
    explicit Request(RequestId requestId) : id(requestId) {}

    const RequestId id;
    std::mutex lock;
    bool done = false;                      // guarded by lock
    std::optional<BoardSolution> solution;  // guarded by lock; written once, before done
};

HintSolver::~HintSolver() {
    for (Worker& worker : workers_) worker.thread.join();
}

HintSolver::RequestId HintSolver::Start(const Board& board) {
    JoinFinishedWorkers();
    auto request = std::make_shared<Request>(nextId_++);
    // Copies of a board share its block array and the game moves blocks in place, so the worker
    // gets an array of its own.
    Board snapshot = board.Clone();
    std::thread thread([request, snapshot = std::move(snapshot)] {
        FastSolver solver;
        std::optional<BoardSolution> solution = solver.Solve(snapshot).solution;
        const std::lock_guard guard(request->lock);
        request->solution = std::move(solution);
        request->done = true;
    });
    workers_.push_back(Worker{std::move(thread), request});
    current_ = std::move(request);
    return current_->id;
}

void HintSolver::Stop(RequestId id) {
    if (IsCurrent(id)) current_.reset();
}

bool HintSolver::IsCurrent(RequestId id) const {
    return current_ && current_->id == id;
}

std::optional<std::optional<BoardSolution>> HintSolver::TakeResult(RequestId id) {
    if (!IsCurrent(id)) return std::nullopt;
    std::optional<BoardSolution> solution;
    {
        const std::lock_guard guard(current_->lock);
        if (!current_->done) return std::nullopt;
        solution = std::move(current_->solution);
    }
    current_.reset();
    return std::optional<std::optional<BoardSolution>>(std::in_place, std::move(solution));
}

void HintSolver::JoinFinishedWorkers() {
    std::erase_if(workers_, [](Worker& worker) {
        bool done = false;
        {
            const std::lock_guard guard(worker.request->lock);
            done = worker.request->done;
        }
        // A worker that has set its flag has nothing left to do but return.
        if (done) worker.thread.join();
        return done;
    });
}

}  // namespace pf::puzzle
