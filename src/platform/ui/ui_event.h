#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace pf::ui {

// A list of listeners, as buttons, toggles and scroll views raise them. AddListener answers an
// id for RemoveListener. Listeners added or removed while the event runs take effect next time.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (e.listener) e.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace pf::ui
