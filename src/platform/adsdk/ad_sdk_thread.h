#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace pf::adsdk {

// The simulated SDK's own thread: it runs scheduled jobs (the SDK's events) in the order of
// their due time, then of scheduling, each while holding `mutex()`, so that whoever holds that
// lock knows no job runs meanwhile. Due times count on one of two clocks:
// - the frame clock: the main thread publishes each frame's time with RunDueBy, which waits
//   until every job due by then has run; jobs run at no other moment, so the events of a run
//   fall at the same frames and in the same order every time;
// - real time: the thread sleeps until the next job is due on the steady clock.
class AdSdkThread {
public:
    enum class Clock { Frame, Real };

    explicit AdSdkThread(Clock clock);
    // Stops and joins the thread; jobs not yet run are dropped.
    ~AdSdkThread();
    AdSdkThread(const AdSdkThread&) = delete;
    AdSdkThread& operator=(const AdSdkThread&) = delete;

    // The SDK's lock: held while a job runs; every caller of ScheduleLocked holds it.
    std::mutex& mutex() { return mutex_; }
    // Queues a job due at `due` seconds on the thread's clock. The caller holds mutex().
    void ScheduleLocked(double due, std::function<void()> job);

    // Seconds on the steady clock since the thread started (the real clock's "now").
    double RealNow() const;
    // Frame clock: runs every job due by `frameTime` on the thread and returns once they have
    // run. The caller does not hold mutex().
    void RunDueBy(double frameTime);

    std::thread::id id() const { return thread_.get_id(); }

private:
    using Key = std::pair<double, std::uint64_t>;

    void Run();
    bool DueLocked(double time) const;
    void RunFirstLocked();

    const Clock clock_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable roundDone_;
    std::map<Key, std::function<void()>> jobs_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t roundsAsked_ = 0;
    std::uint64_t roundsDone_ = 0;
    double roundTime_ = 0;
    bool stop_ = false;
    // Last, so that it starts once everything above is built.
    std::thread thread_;
};

}  // namespace pf::adsdk
