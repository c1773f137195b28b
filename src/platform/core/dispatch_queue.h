#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace pf {

// The one way a worker thread reaches game code: it posts a task, and the main thread runs it
// at the start of the next frame.
class DispatchQueue {
public:
    void Post(std::function<void()> task);
    // Runs the tasks posted so far; tasks posted while draining wait for the next frame. A task
    // that throws, whatever it throws, is logged and the others still run.
    void Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace pf
