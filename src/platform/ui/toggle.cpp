/*
 * Holds an on/off value and keeps a checkmark graphic enabled to match it, with clicks going
 * through SetIsOn so that listeners hear of each change.
 */
#include "platform/ui/toggle.h"

namespace pf::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    onValueChanged.Emit(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::Start() {
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn_);
}

}  // namespace pf::ui
