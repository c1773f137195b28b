#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace pf::ui {

// Raises onClick when pressed and released on it while it is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    Button() = default;
    Button(const Button& other)
        : Selectable(other), PointerClickHandler(), onClick(other.onClick) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    void OnPointerClick(const PointerEventData& data) override;
    // A click by code, as a tap would give: nothing happens when the button is not usable.
    void Press();
};

}  // namespace pf::ui
