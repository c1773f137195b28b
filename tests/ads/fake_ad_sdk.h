/*
 * Records calls on the main thread and runs the registered callbacks on one worker thread when a
 * test asks. A raise goes through OnSdkThread, which queues a job; Work takes it and runs the
 * callback while the test waits on a future for the result. eventsMutex_ guards the callbacks,
 * queueMutex_ the jobs and the stop flag. The public records and loaded_ have no lock, since the
 * worker does not touch them. A callback runs with eventsMutex_ held, so it must not call
 * Initialize, Create, Destroy or Live, which lock the same non-recursive mutex.
 */
#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_sdk.h"

namespace pf::ads::testing {

// An advertising SDK that records every call made to it and raises only the events a test asks
// for, each on a thread of its own, as the phone's SDK does. Calls come from the main thread;
// the records are read there too. Like the real one it raises nothing of an advertisement once
// Destroy has returned.
class FakeAdSdk : public adsdk::AdSdk {
public:
    enum class Event {
        Loaded,
        FailedToLoad,
        Presented,
        Dismissed,
        FailedToShow,
        Impression,
        Paid,
        EarnedReward
    };
    struct Created {
        adsdk::AdHandle handle;
        adsdk::AdKind kind;
        std::string unitId;
        adsdk::AdOptions options;
    };
    struct Loaded {
        adsdk::AdHandle handle;
        adsdk::AdRequest request;
    };

    FakeAdSdk() : worker_([this] { Work(); }) {}
    ~FakeAdSdk() override {
        {
            std::lock_guard lock(queueMutex_);
            // Set under the lock so the worker cannot test the wait condition, miss the change and
            // then sleep through the notification.
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
    FakeAdSdk(const FakeAdSdk&) = delete;
    FakeAdSdk& operator=(const FakeAdSdk&) = delete;

    // ---- The SDK as the game calls it (main thread) ----
    void SetRequestConfiguration(adsdk::RequestConfiguration configuration) override {
        configurations.push_back(std::move(configuration));
    }
    void Initialize(std::function<void(const adsdk::AdapterStatusMap&)> onComplete) override {
        ++initializeCalls;
        std::lock_guard lock(eventsMutex_);
        // A second call replaces the earlier callback. The callback is kept after completion, so
        // completing twice runs it twice.
        onInitialized_ = std::move(onComplete);
    }
    void InitializeSecondNetwork() override { ++secondNetworkInits; }
    bool IsSecondNetworkInitialized() const override { return secondNetworkInits > 0; }

    adsdk::AdHandle Create(adsdk::AdKind kind, const std::string& unitId, adsdk::AdEvents events,
                           adsdk::AdOptions options) override {
        // Handles start at 1 and are not reused, so a handle in the records means the same
        // advertisement for the whole run.
        const adsdk::AdHandle handle = ++lastHandle_;
        created.push_back({handle, kind, unitId, options});
        std::lock_guard lock(eventsMutex_);
        events_[handle] = std::move(events);
        return handle;
    }
    void Load(adsdk::AdHandle ad, const adsdk::AdRequest& request) override {
        // Loading does not finish by itself: the handle counts as loaded once the test raises
        // Event::Loaded.
        loads.push_back({ad, request});
    }
    bool IsLoaded(adsdk::AdHandle ad) const override {
        return std::find(loaded_.begin(), loaded_.end(), ad) != loaded_.end();
    }
    void Show(adsdk::AdHandle ad) override {
        // The show is recorded whether or not the advertisement is loaded. Afterwards IsLoaded is
        // false until Loaded is raised again.
        shows.push_back(ad);
        std::erase(loaded_, ad);
    }
    void Hide(adsdk::AdHandle ad) override { hides.push_back(ad); }
    void SetBannerPosition(adsdk::AdHandle ad, adsdk::BannerPosition position) override {
        positions.emplace_back(ad, position);
    }
    void Destroy(adsdk::AdHandle ad) override {
        // Recorded even for a handle already destroyed, so a repeated destroy can be seen in the
        // list.
        destroys.push_back(ad);
        std::erase(loaded_, ad);
        // Waits for an event being raised right now: none follows once this returns.
        std::lock_guard lock(eventsMutex_);
        events_.erase(ad);
    }
    void OpenAdInspector() override { ++inspectorOpens; }
    std::vector<adsdk::AdListing> Listings() const override { return {}; }
    std::optional<adsdk::OverlayState> Overlay() const override { return overlay; }
    bool IsBannerShowing() const override { return false; }

    // ---- The test's side (main thread) ----

    // Raises `event` of `ad` on the SDK's thread and waits until its callback returned. False
    // when the advertisement is gone (destroyed, or never made).
    bool RaiseOnSdkThread(adsdk::AdHandle ad, Event event, adsdk::AdValue value = {},
                          adsdk::AdError error = {adsdk::AdErrorCode::NoFill, "No fill."}) {
        // Done here and not in the job, so that loaded_ stays with the main thread and IsLoaded is
        // already true when onLoaded runs.
        if (event == Event::Loaded) loaded_.push_back(ad);
        return OnSdkThread([this, ad, event, value, error] {
            std::lock_guard lock(eventsMutex_);
            const auto found = events_.find(ad);
            if (found == events_.end()) return false;
            const adsdk::AdEvents& e = found->second;
            switch (event) {
                case Event::Loaded:
                    // A missing handler is skipped, because calling an empty std::function throws.
                    // The raise still returns true, since the advertisement exists.
                    if (e.onLoaded) e.onLoaded();
                    break;
                case Event::FailedToLoad:
                    if (e.onFailedToLoad) e.onFailedToLoad(error);
                    break;
                case Event::Presented:
                    if (e.onPresented) e.onPresented();
                    break;
                case Event::Dismissed:
                    if (e.onDismissed) e.onDismissed();
                    break;
                case Event::FailedToShow:
                    if (e.onFailedToShow) e.onFailedToShow(error);
                    break;
                case Event::Impression:
                    if (e.onImpression) e.onImpression();
                    break;
                case Event::Paid:
                    if (e.onPaid) e.onPaid(value);
                    break;
                case Event::EarnedReward:
                    // The reward is fixed; the value argument serves the Paid event alone.
                    if (e.onEarnedReward) e.onEarnedReward({"coins", 1});
                    break;
            }
            return true;
        });
    }
    // Completes the initialisation asked for, on the SDK's thread; false when none was asked.
    bool CompleteInitializeOnSdkThread(adsdk::AdapterStatusMap statuses) {
        return OnSdkThread([this, statuses = std::move(statuses)] {
            std::lock_guard lock(eventsMutex_);
            if (!onInitialized_) return false;
            onInitialized_(statuses);
            return true;
        });
    }
    std::thread::id sdkThreadId() const { return worker_.get_id(); }

    // The advertisements of a kind in the order they were made.
    std::vector<adsdk::AdHandle> CreatedOf(adsdk::AdKind kind) const {
        std::vector<adsdk::AdHandle> handles;
        for (const Created& c : created) {
            if (c.kind == kind) handles.push_back(c.handle);
        }
        return handles;
    }
    // The newest of the kind, destroyed or not; kNoAd when none was made.
    adsdk::AdHandle Last(adsdk::AdKind kind) const {
        const auto handles = CreatedOf(kind);
        return handles.empty() ? adsdk::kNoAd : handles.back();
    }
    std::optional<Created> Find(adsdk::AdHandle ad) const {
        for (const Created& c : created) {
            if (c.handle == ad) return c;
        }
        return std::nullopt;
    }
    // A load record holds no kind, so its handle is looked up in created. Two loads of one handle
    // count as two, and a handle that was not created counts for nothing.
    int LoadsOf(adsdk::AdKind kind) const {
        return static_cast<int>(std::count_if(loads.begin(), loads.end(), [&](const Loaded& l) {
            const auto c = Find(l.handle);
            return c && c->kind == kind;
        }));
    }
    int ShowsOf(adsdk::AdKind kind) const {
        return static_cast<int>(std::count_if(shows.begin(), shows.end(), [&](adsdk::AdHandle h) {
            const auto c = Find(h);
            return c && c->kind == kind;
        }));
    }
    // Made and not destroyed.
    std::vector<adsdk::AdHandle> Live() const {
        std::lock_guard lock(eventsMutex_);
        std::vector<adsdk::AdHandle> live;
        // Create adds an entry and Destroy removes it, so the keys are the live handles. The map
        // sorts them, which is also the order of creation because handles grow.
        for (const auto& entry : events_) live.push_back(entry.first);
        return live;
    }
    bool IsDestroyed(adsdk::AdHandle ad) const {
        return std::find(destroys.begin(), destroys.end(), ad) != destroys.end();
    }

    std::vector<adsdk::RequestConfiguration> configurations;
    int initializeCalls = 0;
    int secondNetworkInits = 0;
    int inspectorOpens = 0;
    std::vector<Created> created;
    std::vector<Loaded> loads;
    std::vector<adsdk::AdHandle> shows, hides, destroys;
    std::vector<std::pair<adsdk::AdHandle, adsdk::BannerPosition>> positions;
    std::optional<adsdk::OverlayState> overlay;

private:
    // Must not be called on the worker itself: done.get() blocks until the job has run, so the
    // worker would wait for itself. An exception thrown by the task is rethrown here.
    bool OnSdkThread(std::function<bool()> task) {
        std::packaged_task<bool()> job(std::move(task));
        // Taken before the move below, which leaves job without its shared state.
        std::future<bool> done = job.get_future();
        {
            std::lock_guard lock(queueMutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
        return done.get();
    }
    void Work() {
        for (;;) {
            std::packaged_task<bool()> job;
            {
                std::unique_lock lock(queueMutex_);
                // The condition is checked before sleeping, so a job queued earlier is not missed,
                // and a spurious wake-up goes back to waiting.
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // When stopping with jobs still queued, those run first; the thread ends once the
                // queue is empty.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.erase(jobs_.begin());
            }
            // Runs with queueMutex_ released, so another job can be queued while a callback is at
            // work.
            job();
        }
    }

    adsdk::AdHandle lastHandle_ = 0;
    std::vector<adsdk::AdHandle> loaded_;
    // Mutable because Live is const and still has to lock it.
    mutable std::mutex eventsMutex_;
    std::map<adsdk::AdHandle, adsdk::AdEvents> events_;
    std::function<void(const adsdk::AdapterStatusMap&)> onInitialized_;

    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::vector<std::packaged_task<bool()>> jobs_;
    bool stopping_ = false;
    // Declared last so that the mutexes, the queue and the flag used by Work are constructed
    // before the thread starts.
    std::thread worker_;
};

}  // namespace pf::ads::testing
