/*
 * Turns queued pointer and key events into the state that one frame reads. The Queue calls only
 * append; BeginFrame applies the events in arrival order, and EndFrame clears what belongs to a
 * single frame, so reads go between the two. The static Input functions pass each question to the
 * current engine's InputState.
 */
#include "platform/core/input.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace pf {

void InputState::QueuePointerDown(Vector2 screen) {
    queue_.push_back({Kind::Down, screen, {}});
}
void InputState::QueuePointerMove(Vector2 screen) {
    queue_.push_back({Kind::Move, screen, {}});
}
void InputState::QueuePointerUp(Vector2 screen) {
    queue_.push_back({Kind::Up, screen, {}});
}
void InputState::QueueKey(KeyCode key) {
    queue_.push_back({Kind::Key, {}, key});
}

void InputState::BeginFrame() {
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Kind::Down:
                position_ = e.position;
                pressPosition_ = e.position;
                down_ = true;
                held_ = true;
                break;
            case Kind::Move:
                position_ = e.position;
                break;
            case Kind::Up:
                position_ = e.position;
                // A release with no press before it sets no flag. When a press and its release
                // arrive in one queue, down_ and up_ are both true and held_ is false, so a short
                // tap still shows both edges.
                if (held_ || down_) up_ = true;
                held_ = false;
                break;
            case Kind::Key:
                keysDown_.push_back(e.key);
                break;
        }
    }
    queue_.clear();
}

// held_ and the positions stay, since a press can last over many frames.
void InputState::EndFrame() {
    down_ = false;
    up_ = false;
    keysDown_.clear();
}

bool InputState::keyDown(KeyCode key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Engine::current().input().pointerDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Engine::current().input().pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Engine::current().input().pointerUp();
}
Vector3 Input::mousePosition() {
    return Engine::current().input().pointerPosition();
}
int Input::touchCount() {
    return Engine::current().input().touchCount();
}
bool Input::GetKeyDown(KeyCode key) {
    return Engine::current().input().keyDown(key);
}
bool Input::anyKeyDown() {
    return Engine::current().input().anyKeyDown();
}

}  // namespace pf
