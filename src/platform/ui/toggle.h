#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace pf::ui {

// A switch: each click flips isOn and raises onValueChanged with the new value. The checkmark
// graphic is shown while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    Toggle() = default;
    Toggle(const Toggle& other)
        : Selectable(other),
          PointerClickHandler(),
          onValueChanged(other.onValueChanged),
          isOn_(other.isOn_) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void ShowCheckmark();
    bool isOn_ = true;
};

}  // namespace pf::ui
