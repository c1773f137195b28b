#pragma once

#include <deque>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::java {

// The desktop's toasts: short messages at the bottom of the screen, over every scene and kept
// across scene loads, shown one after another in the order they were shown, each for its own
// time in real seconds (a paused game does not hold one up). They take no touches.
class ToastQueue {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;

    explicit ToastQueue(Engine& engine) : engine_(engine) {}
    ~ToastQueue();
    ToastQueue(const ToastQueue&) = delete;
    ToastQueue& operator=(const ToastQueue&) = delete;

    // Shows at once when no toast is up, else after those before it.
    void Enqueue(std::string text, double seconds);
    // Takes down a toast whose time is over and puts up the next.
    void Update();

    struct Shown {
        std::string text;
        double secondsLeft = 0;
    };
    std::optional<Shown> shown() const;
    size_t waiting() const { return waiting_.size(); }
    // The toast on screen with its seconds left (an empty list when none).
    nlohmann::json Describe() const;

private:
    struct Pending {
        std::string text;
        double seconds;
    };
    void ShowNext();
    void Hide();

    Engine& engine_;
    std::deque<Pending> waiting_;
    Ref<GameObject> view_;
    std::string text_;
    double until_ = 0;
    bool up_ = false;
};

}  // namespace pf::java
