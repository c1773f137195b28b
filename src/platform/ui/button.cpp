/*
 * Pointer clicks and presses by code share one interactability check before onClick is emitted.
 */
#include "platform/ui/button.h"

namespace pf::ui {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Emit();
}

}  // namespace pf::ui
