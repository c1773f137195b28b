#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/object.h"

namespace pf {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Identifies a started routine; stays harmless after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitRoutine {
    uint64_t id;
};
struct Deadline {
    double at;
};
struct RealDeadline {
    double at;
};
template <class W>
concept IsWait = std::is_same_v<W, NextFrame> || std::is_same_v<W, WaitForSeconds> ||
    std::is_same_v<W, WaitForSecondsRealtime> || std::is_same_v<W, WaitForEndOfFrame> ||
    std::is_same_v<W, WaitUntil> || std::is_same_v<W, WaitWhile>;
using RoutineWait =
    std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame, WaitUntil,
                 WaitWhile, WaitRoutine, Deadline, RealDeadline>;
}  // namespace detail

// The return type of a routine: a C++20 coroutine that co_awaits the waits above, a
// RoutineHandle, or another Routine (which then runs as its child).
//
// A routine belongs to the component whose member it is: it ends when that component is
// destroyed, its object deactivated or its StopAllCoroutines called, whoever started or awaits
// it. A routine that is no component's member (a free function, a lambda) belongs to the
// component that started it, or, awaited as a child, to its parent's owner. A child of the same
// owner ends with its parent; a child that belongs to another component is left to that
// component when the parent ends (so pass such a routine its arguments by value), and a parent
// whose child is stopped goes on from the await.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineWait wait = NextFrame{};
        RoutineScheduler* scheduler = nullptr;
        uint64_t id = 0;
        // The component whose member coroutine this is (its first parameter is the component).
        Component* self = nullptr;

        promise_type() = default;
        // Told apart in the body: GCC hands the implicit object over as a type that no
        // constraint on the parameter recognises.
        template <class First, class... Args>
        explicit promise_type(First&& first, Args&&... /*args*/) {
            using Pointer = decltype(&first);
            if constexpr (std::is_convertible_v<Pointer, const Component*>) {
                self = const_cast<Component*>(static_cast<const Component*>(&first));
            }
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class W>
        requires detail::IsWait<W>
        auto await_transform(W wait);
        auto await_transform(Routine child);
        auto await_transform(RoutineHandle other);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Runs routines for the engine: every routine is resumed at most once per pass, in start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts a routine owned by `owner` (may be null for engine-owned ones), unless it is the
    // member of a component, which then owns it, and runs it up to its first wait. Answers an
    // empty handle when it ended at once.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Resumes the routines whose wait is over; `endOfFrame` selects the end-of-frame pass.
    void Run(double scaledTime, double realTime, bool endOfFrame);

    double scaledTime() const { return scaledTime_; }
    double realTime() const { return realTime_; }

    // Used by the awaiters.
    uint64_t StartChild(Routine::Handle child, uint64_t parentId);
    void SetTimes(double scaledTime, double realTime) {
        scaledTime_ = scaledTime;
        realTime_ = realTime;
    }

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        Ref<Component> owner;
        bool owned = false;
        // Belongs to its parent's owner, so it ends with the parent.
        bool endsWithParent = false;
        uint64_t parent = 0;
        uint64_t child = 0;
        bool running = false;
        bool stopRequested = false;
        bool done = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    uint64_t Register(Routine::Handle handle, Component* owner, bool owned, uint64_t parent,
                      bool endsWithParent);
    // Resumes one routine; returns false when it has ended.
    void Resume(uint64_t id);
    void Finish(uint64_t id);
    void Kill(uint64_t id);
    bool Ready(Entry& entry, bool endOfFrame);
    void NormaliseWait(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, size_t> index_;
    uint64_t nextId_ = 1;
    double scaledTime_ = 0;
    double realTime_ = 0;
    int passDepth_ = 0;
};

template <class W>
requires detail::IsWait<W>
auto Routine::promise_type::await_transform(W wait) {
    struct Awaiter {
        promise_type* promise;
        W wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(wait); }
        void await_resume() const noexcept {}
    };
    return Awaiter{this, std::move(wait)};
}

inline auto Routine::promise_type::await_transform(Routine child) {
    struct Awaiter {
        promise_type* promise;
        Routine child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) {
            const uint64_t childId = promise->scheduler->StartChild(child.Release(), promise->id);
            if (childId == 0) return false;  // ended at once: carry on without a frame
            promise->wait = detail::WaitRoutine{childId};
            return true;
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{this, std::move(child)};
}

inline auto Routine::promise_type::await_transform(RoutineHandle other) {
    struct Awaiter {
        promise_type* promise;
        RoutineHandle other;
        bool await_ready() const noexcept { return !promise->scheduler->IsRunning(other); }
        void await_suspend(std::coroutine_handle<>) {
            promise->wait = detail::WaitRoutine{other.id};
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{this, other};
}

}  // namespace pf
