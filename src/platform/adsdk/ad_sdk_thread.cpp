#include "platform/adsdk/ad_sdk_thread.h"

#include <exception>

#include "platform/log/log.h"

namespace pf::adsdk {

namespace {
// Frame times are sums of float steps: a job due at 1.0 s is due in the frame that reads
// 0.99999994 s, not one frame later.
constexpr double kDueTolerance = 1e-6;
}  // namespace

AdSdkThread::AdSdkThread(Clock clock) : clock_(clock), thread_([this] { Run(); }) {}

AdSdkThread::~AdSdkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    roundDone_.notify_all();
    thread_.join();
}

void AdSdkThread::ScheduleLocked(double due, std::function<void()> job) {
    jobs_.emplace(Key{due, nextSequence_++}, std::move(job));
    if (clock_ == Clock::Real) wake_.notify_one();
}

double AdSdkThread::RealNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void AdSdkThread::RunDueBy(double frameTime) {
    std::unique_lock lock(mutex_);
    // Most frames owe nothing: no hand-over to the thread then.
    if (clock_ != Clock::Frame || !DueLocked(frameTime)) return;
    roundTime_ = frameTime;
    const std::uint64_t round = ++roundsAsked_;
    wake_.notify_one();
    roundDone_.wait(lock, [&] { return roundsDone_ >= round || stop_; });
}

bool AdSdkThread::DueLocked(double time) const {
    return !jobs_.empty() && jobs_.begin()->first.first <= time + kDueTolerance;
}

void AdSdkThread::RunFirstLocked() {
    auto node = jobs_.extract(jobs_.begin());
    try {
        node.mapped()();
    } catch (const std::exception& e) {
        Log::Error(std::string("advertising SDK: an event receiver threw: ") + e.what());
    } catch (...) {
        Log::Error("advertising SDK: an event receiver threw");
    }
}

void AdSdkThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (clock_ == Clock::Frame) {
            wake_.wait(lock, [&] { return stop_ || roundsAsked_ > roundsDone_; });
            if (stop_) break;
            // Jobs a job schedules for now run in this round too.
            while (!stop_ && DueLocked(roundTime_)) RunFirstLocked();
            roundsDone_ = roundsAsked_;
            roundDone_.notify_all();
            continue;
        }
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const double due = jobs_.begin()->first.first;
        if (RealNow() < due) {
            wake_.wait_until(
                lock, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(due)));
            continue;
        }
        RunFirstLocked();
    }
}

}  // namespace pf::adsdk
