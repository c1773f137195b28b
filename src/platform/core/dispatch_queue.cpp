/*
 * Collects tasks under a mutex and runs them on the thread that calls Drain.
 */
#include "platform/core/dispatch_queue.h"

#include <exception>
#include <string>

#include "platform/log/log.h"

namespace pf {

void DispatchQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void DispatchQueue::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        // Only the swap holds the lock: a task that calls Post would otherwise lock a mutex its
        // own thread already holds.
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("main-thread task failed by an unknown error");
        }
    }
}

size_t DispatchQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace pf
