#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pf {

// Identifies one added listener, so the same one can be removed again (functions cannot be
// compared). 0 is never handed out.
using ListenerId = std::uint64_t;

// A multicast callback, the one kind of event of the engine: the interface kit's clicks and
// value changes and the hub's events are all Events. Listeners run in the order they were added.
// A listener added while the event is being raised is first called by the next raise; one removed
// meanwhile (also the running one itself, or all of them by Clear) is not called any more. An
// event destroyed while it is being raised calls no further listener. Main thread only.
//
// Copying an event copies its listeners (a cloned button clicks like its original); a
// Subscription stays with the event it was made on.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Detach();
            CopyFrom(other);
        }
        return *this;
    }
    Event(Event&& other) noexcept : state_(std::move(other.state_)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Detach();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Event() { Detach(); }

    // Answers the id to remove the listener with; 0 (and nothing added) for an empty function.
    ListenerId Add(Listener listener) {
        if (!listener) return 0;
        if (!state_) state_ = std::make_shared<State>();
        const ListenerId id = ++state_->lastId;
        state_->entries.push_back({id, std::make_unique<Listener>(std::move(listener))});
        ++state_->live;
        return id;
    }

    // False when no listener has that id (already removed, or never added).
    bool Remove(ListenerId id) { return state_ && state_->Remove(id); }

    void Emit(Args... args) const {
        if (!state_) return;
        // Held, so that a listener that destroys the event's owner leaves the loop intact.
        const std::shared_ptr<State> state = state_;
        const size_t count = state->entries.size();  // those added meanwhile wait
        ++state->raising;
        for (size_t i = 0; i < count && i < state->entries.size(); ++i) {
            const Entry& entry = state->entries[i];
            if (entry.removed) continue;
            // The function lives on the heap: a listener that adds listeners may move the entry
            // list but not the function that is running.
            Listener& listener = *entry.listener;
            listener(args...);
        }
        if (--state->raising == 0) state->Compact();
    }

    bool Contains(ListenerId id) const { return state_ && state_->Find(id) != nullptr; }
    size_t size() const { return state_ ? state_->live : 0; }
    bool empty() const { return size() == 0; }
    void Clear() {
        if (state_) state_->RemoveAll();
    }

private:
    friend class Subscription;

    struct Entry {
        ListenerId id;
        std::unique_ptr<Listener> listener;
        bool removed = false;
    };

    // The listener list, shared with the raise that is running and watched by subscriptions, so
    // that neither outlives it by a dangling reference.
    struct State {
        std::vector<Entry> entries;
        ListenerId lastId = 0;
        size_t live = 0;
        int raising = 0;

        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        Entry* Find(ListenerId id) {
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [id](const Entry& e) { return e.id == id && !e.removed; });
            return it == entries.end() ? nullptr : &*it;
        }
        bool Remove(ListenerId id) {
            Entry* entry = Find(id);
            if (entry == nullptr) return false;
            // During a raise the entry stays (the loop indexes the list, and the listener may be
            // the one running); it is dropped when the outermost raise ends.
            entry->removed = true;
            --live;
            if (raising == 0) Compact();
            return true;
        }
        void RemoveAll() {
            for (Entry& entry : entries) entry.removed = true;
            live = 0;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
        }
    };

    void CopyFrom(const Event& other) {
        if (!other.state_ || other.state_->live == 0) return;
        state_ = std::make_shared<State>();
        state_->lastId = other.state_->lastId;
        for (const Entry& entry : other.state_->entries) {
            if (entry.removed) continue;
            state_->entries.push_back({entry.id, std::make_unique<Listener>(*entry.listener)});
        }
        state_->live = state_->entries.size();
    }

    // The event goes: a raise still running calls no one else.
    void Detach() {
        if (state_ && state_->raising > 0) state_->RemoveAll();
        state_.reset();
    }

    std::shared_ptr<State> state_;
};

// Removes its listener when it goes out of scope, so an owner that is destroyed cannot leave a
// listener behind that calls into it (a scoped connection). Harmless when the event went first.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Listener listener) {
        const ListenerId id = event.Add(std::move(listener));
        if (id == 0) return;
        std::weak_ptr<typename Event<Args...>::State> state = event.state_;
        remove_ = [state = std::move(state), id] {
            if (auto live = state.lock()) live->Remove(id);
        };
    }
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (remove_) std::exchange(remove_, {})();
    }
    bool active() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

}  // namespace pf
