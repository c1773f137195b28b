/*
 * Turns each frame's pointer state into swipe events for listeners: a start at the first movement
 * after a press, a swipe while held and an end on release. BeginFrame decides which events are
 * due, Make measures the gesture and Dispatch hands it out. Removed listeners are only marked, and
 * BeginFrame erases them last, so indexes hold during a dispatch.
 */
#include "platform/input/swipe.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace pf {

SwipeDirection ClassifySwipe(Vector2 v, const SwipeSettings& settings) {
    const float length = v.magnitude();
    // The zero test protects the division below when minSwipeLength is 0.
    if (length < settings.minSwipeLength || length == 0) return SwipeDirection::None;
    const float cx = v.x / length;
    const float cy = v.y / length;
    // A vector (30, 40) has length 50 and gives (0.6, 0.8): Up at a tolerance of 0.75, Other at
    // 0.9.
    if (cx >= settings.directionTolerance) return SwipeDirection::Right;
    if (-cx >= settings.directionTolerance) return SwipeDirection::Left;
    if (cy >= settings.directionTolerance) return SwipeDirection::Up;
    if (-cy >= settings.directionTolerance) return SwipeDirection::Down;
    return SwipeDirection::Other;
}

int SwipeRecognizer::Subscribe(Listener listener, Ref<Object> owner) {
    // Remembered now, since a null owner later could mean either "never had one" or "destroyed",
    // and only the latter ends the subscription.
    const bool hasOwner = owner.get() != nullptr;
    entries_.push_back(Entry{nextId_, std::move(listener), owner, hasOwner});
    return nextId_++;
}

void SwipeRecognizer::Unsubscribe(int id) {
    for (Entry& e : entries_) {
        if (e.id == id) e.removed = true;
    }
}

size_t SwipeRecognizer::listenerCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.removed && (!e.hasOwner || e.owner.get() != nullptr);
    }));
}

Gesture SwipeRecognizer::Make(Vector2 position) {
    Gesture g;
    g.position = position;
    g.startPosition = start_;
    g.deltaPosition = position - last_;
    g.swipeVector = position - start_;
    g.swipeLength = g.swipeVector.magnitude();
    g.swipe = ClassifySwipe(g.swipeVector, settings);
    g.actionTime = static_cast<float>(engine_.unscaledTime() - pressTime_);
    // Moves the base of the next delta, so each call uses up the movement since the one before.
    last_ = position;
    return g;
}

void SwipeRecognizer::Dispatch(Handler Listener::*which, const Gesture& gesture) {
    // Handlers may subscribe (they hear the next event) or unsubscribe (heard no more).
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        if (entries_[i].hasOwner && entries_[i].owner.get() == nullptr) {
            entries_[i].removed = true;
            continue;
        }
        // Copied, because a handler that subscribes may reallocate entries_ while it runs.
        const Handler handler = entries_[i].listener.*which;
        if (handler) handler(gesture);
    }
}

void SwipeRecognizer::BeginFrame() {
    const InputState& input = engine_.input();
    const Vector2 position = input.pointerPosition();
    if (input.pointerDown()) {
        pressed_ = true;
        swiping_ = false;
        // A slow frame may also hold the first movement; the swipe starts where the finger
        // went down, and at once.
        start_ = last_ = input.pointerPressPosition();
        pressTime_ = engine_.unscaledTime();
    }
    if (pressed_ && !swiping_ && position != start_) {
        swiping_ = true;
        Gesture g = Make(position);
        g.deltaPosition = Vector2{};
        // Undoes the step Make took. After a press at (10, 10) and a move to (25, 10), the start
        // reports no delta and the first onSwipe the full (15, 0).
        last_ = start_;
        Dispatch(&Listener::onSwipeStart, g);
    }
    if (swiping_ && input.pointerHeld()) Dispatch(&Listener::onSwipe, Make(position));
    // The second test also ends a press that is no longer held without a release being reported.
    if (input.pointerUp() || (pressed_ && !input.pointerHeld())) {
        if (swiping_) Dispatch(&Listener::onSwipeEnd, Make(position));
        pressed_ = false;
        swiping_ = false;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace pf
