#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pf::crosspromo {

// Listeners told the outcome of a fetch: "Success" or the error text. Listeners may subscribe
// or unsubscribe while being told; such changes apply from the next notification.
class FetchNotifier {
public:
    using Listener = std::function<void(const std::string&)>;

    // Answers the id for Unsubscribe.
    int Subscribe(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void Notify(const std::string& text) const {
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) {
            if (listener) listener(text);
        }
    }
    void Clear() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

// One listener of a notifier while a component is enabled: Listen in OnEnable, Stop in OnDisable
// (and it stops by itself when it goes).
class FetchListener {
public:
    FetchListener() = default;
    ~FetchListener() { Stop(); }
    FetchListener(const FetchListener&) = delete;
    FetchListener& operator=(const FetchListener&) = delete;

    // Does nothing while already listening.
    void Listen(FetchNotifier& notifier, FetchNotifier::Listener listener) {
        if (notifier_ != nullptr) return;
        notifier_ = &notifier;
        id_ = notifier.Subscribe(std::move(listener));
    }
    void Stop() {
        if (notifier_ != nullptr) notifier_->Unsubscribe(id_);
        notifier_ = nullptr;
    }

private:
    FetchNotifier* notifier_ = nullptr;
    int id_ = 0;
};

}  // namespace pf::crosspromo
