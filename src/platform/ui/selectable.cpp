/*
 * Decides whether a control can be used and tints its graphic to match. Pointer events only set or
 * clear pressed_; LateUpdate turns that flag and the answer of IsInteractable into a tint. That
 * answer depends on the component's own state and on the canvas groups from its object up to the
 * root.
 */
#include "platform/ui/selectable.h"

#include <type_traits>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace pf::ui {

// The target graphic and the pressed state are left out, so a copy starts unpressed and its Awake
// looks for a graphic on its own object.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerDownHandler(),
      PointerUpHandler(),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      interactable_(other.interactable_) {}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        // Asked every frame by each button: looked up in place rather than gathered in a list,
        // by the exact type (the class is final), which costs less than a cast that fails.
        static_assert(std::is_final_v<CanvasGroup>);
        for (const auto& c : t->gameObject()->components()) {
            const Component& component = *c;
            if (typeid(component) != typeid(CanvasGroup)) continue;
            const auto& group = static_cast<const CanvasGroup&>(component);
            if (group.enabled() && !group.interactable && !Engine::IsBeingDestroyed(group)) {
                return false;
            }
        }
    }
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr) return;
    if (!IsInteractable()) {
        graphic->SetTint(disabledColor);
    } else {
        graphic->SetTint(pressed_ ? pressedColor : normalColor);
    }
}

void Selectable::OnDisable() {
    // Without this, a control disabled in mid-press would still count as pressed when enabled
    // again.
    pressed_ = false;
    if (Graphic* graphic = targetGraphic.get()) graphic->SetTint(Color::White());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Does not ask IsInteractable, so a control made unusable in mid-press still lets go.
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

}  // namespace pf::ui
