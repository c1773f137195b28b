#pragma once

#include <vector>

#include "platform/core/math.h"

namespace pf {

enum class KeyCode { Escape, Space, Return, Other };

// Input as the game reads it in one frame. Backends queue events; the engine applies them at the
// start of the next frame, so every component of a frame sees the same state.
class InputState {
public:
    void QueuePointerDown(Vector2 screen);
    void QueuePointerMove(Vector2 screen);
    void QueuePointerUp(Vector2 screen);
    void QueueKey(KeyCode key);
    void BeginFrame();
    void EndFrame();

    bool pointerDown() const { return down_; }
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return up_; }
    Vector2 pointerPosition() const { return position_; }
    // Where the pointer went down last; in a frame that also moved it, not where it is now.
    Vector2 pointerPressPosition() const { return pressPosition_; }
    int touchCount() const { return held_ || down_ ? 1 : 0; }
    bool keyDown(KeyCode key) const;
    bool anyKeyDown() const { return !keysDown_.empty() || down_; }

private:
    enum class Kind { Down, Move, Up, Key };
    struct Event {
        Kind kind;
        Vector2 position;
        KeyCode key;
    };
    std::vector<Event> queue_;
    std::vector<KeyCode> keysDown_;
    Vector2 position_{};
    Vector2 pressPosition_{};
    bool down_ = false, held_ = false, up_ = false;
};

// The engine's input as game code reaches it (button 0 is the primary pointer).
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static bool GetKeyDown(KeyCode key);
    static bool anyKeyDown();
};

}  // namespace pf
