#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pf::hub {

// Identifies one added listener, so the same one can be removed again (functions cannot be
// compared). 0 is never handed out.
using ListenerId = std::uint64_t;

// A multicast callback: listeners run in the order they were added. A listener added while the
// event is being raised is first called by the next raise; one removed meanwhile is not called.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }

    // False when no listener has that id (already removed, or never added).
    bool Remove(ListenerId id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }

    void Emit(Args... args) const {
        // A copy, because a listener may add or remove listeners (a page closing itself).
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (!Contains(entry.id)) continue;
            entry.listener(args...);
        }
    }

    bool Contains(ListenerId id) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [id](const Entry& e) { return e.id == id; });
    }
    size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }
    void Clear() { listeners_.clear(); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

// Removes its listener when it goes out of scope, so a page that is destroyed cannot leave a
// listener behind that calls into it.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Listener listener)
        : remove_([&event, id = event.Add(std::move(listener))] { event.Remove(id); }) {}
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

}  // namespace pf::hub
