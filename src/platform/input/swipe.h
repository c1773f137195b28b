#pragma once

#include <functional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {

class Engine;

// The class of a swipe by its vector from where the finger went down (screen y grows upwards).
enum class SwipeDirection { None, Left, Right, Up, Down, Other };

struct SwipeSettings {
    // Shorter swipes (pixels) are classed None.
    float minSwipeLength = 10;
    // A swipe is Left/Right/Up/Down when its direction's cosine to that axis is at least this
    // (0.85: within about 32 degrees), Other when between the axes.
    float directionTolerance = 0.85f;
};

SwipeDirection ClassifySwipe(Vector2 swipeVector, const SwipeSettings& settings);

// What a swipe listener is told. Positions are screen pixels.
struct Gesture {
    Vector2 position;       // the pointer now
    Vector2 startPosition;  // where it went down
    Vector2 deltaPosition;  // moved since the previous event of this swipe
    Vector2 swipeVector;    // position - startPosition
    float swipeLength = 0;
    SwipeDirection swipe = SwipeDirection::None;
    float actionTime = 0;  // unscaled seconds since the pointer went down
};

// Recognises swipes of the primary pointer: a swipe starts when a pressed pointer first moves,
// updates every frame while it is held (even standing still, so a held finger keeps pulling),
// and ends when it is released. Events are raised in the systems' BeginFrame hook, before any
// Update, to every listener in subscription order.
class SwipeRecognizer final : public EngineSystem {
public:
    using Handler = std::function<void(const Gesture&)>;
    struct Listener {
        Handler onSwipeStart, onSwipe, onSwipeEnd;  // any may be empty
    };

    explicit SwipeRecognizer(Engine& engine) : engine_(engine) {}

    // With an `owner`, the listener is dropped once the owner is destroyed, so a forgotten
    // unsubscribe never calls into freed memory. Answers an id for Unsubscribe.
    int Subscribe(Listener listener, Ref<Object> owner = nullptr);
    void Unsubscribe(int id);
    size_t listenerCount() const;

    bool swiping() const { return swiping_; }
    SwipeSettings settings;

    void BeginFrame() override;

private:
    struct Entry {
        int id;
        Listener listener;
        Ref<Object> owner;
        bool hasOwner;
        bool removed = false;
    };
    Gesture Make(Vector2 position);
    void Dispatch(Handler Listener::*which, const Gesture& gesture);

    Engine& engine_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    bool pressed_ = false;
    bool swiping_ = false;
    Vector2 start_{};
    Vector2 last_{};
    double pressTime_ = 0;
};

}  // namespace pf
