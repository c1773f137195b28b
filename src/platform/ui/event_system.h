#pragma once

#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::ui {

// Routes the pointer to the interface at the start of each frame, before Update: the top-most
// element under the pointer that is a raycast target (drawn last, so on top) takes the press;
// press, release, click and drag events then go to the nearest handlers from that element up
// through its parents. A drag begins once the pointer has moved `dragThreshold` pixels while
// held; a press that became a drag gives no click.
class EventSystem : public EngineSystem {
public:
    float dragThreshold = 10.0f;

    explicit EventSystem(Engine& engine);

    void BeginFrame() override;
    void OnSceneUnloaded() override;

    // The raycast targets under a screen point, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 screen) const;
    // Whether the pointer is over an element that takes hits; world input (dice, blocks) checks
    // this so that a panel or the dimming mask swallows the touch.
    bool IsPointerOverGameObject() const { return pointerOverUi_; }
    // The object that took the current press, while the pointer is held.
    GameObject* pressedObject() const { return pressTarget_.get(); }

    // The current engine's event system (created on first use).
    static EventSystem& current();

private:
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // Forgets the press and the handlers it found.
    void ReleasePress();

    Engine& engine_;
    Ref<GameObject> pressTarget_;  // the element that was hit
    Ref<GameObject> downHandler_;
    Ref<GameObject> clickHandler_;
    Ref<GameObject> dragHandler_;
    PointerEventData data_;
    bool pressing_ = false;
    bool pointerOverUi_ = false;
};

}  // namespace pf::ui
