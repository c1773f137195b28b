/*
 * Collects the frame's buttons for drawing and answers clicks straight from the pointer state.
 * BeginFrame must run before the frame's Button calls, as it empties the list and records where a
 * press began.
 */
#include "platform/ui/immediate_gui.h"

#include "platform/core/engine.h"

namespace pf::ui {

void ImmediateGui::BeginFrame() {
    widgets_.clear();
    if (engine_.input().pointerDown()) pressPosition_ = engine_.input().pointerPosition();
}

bool ImmediateGui::Button(const Rect& rect, const std::string& label) {
    const InputState& input = engine_.input();
    // The press position outlives its frame, so a pointer dragged in from outside never clicks.
    const bool pressedInside = rect.Contains(pressPosition_);
    const bool over = rect.Contains(input.pointerPosition());
    widgets_.push_back({rect, label, input.pointerHeld() && pressedInside && over});
    return input.pointerUp() && pressedInside && over;
}

bool GuiButton(const Rect& rect, const std::string& label) {
    return Engine::current().GetSystem<ImmediateGui>().Button(rect, label);
}

}  // namespace pf::ui
