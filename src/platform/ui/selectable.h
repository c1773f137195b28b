#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace pf::ui {

// Base of buttons and toggles: whether it can be used, and the colour tint it lays over its
// target graphic (by default the graphic on its own object) while pressed or unusable.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Usable now: interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace pf::ui
