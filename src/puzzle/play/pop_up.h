#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace pf::puzzle {

// Makes a panel modal: while its object is active every 2D box collider of the scene's active
// objects is off, so blocks and sprite buttons ignore the pointer, and the backdrop `TransBG`
// covers the screen. Pop-ups put their own controls on the canvas, which colliders do not touch.
class PopUp : public Component {
public:
    // The translucent backdrop; moved off screen while the pop-up is hidden.
    Ref<GameObject> TransBG;

    static constexpr Vector3 kShownBackdrop{0, 0, 0};
    static constexpr Vector3 kHiddenBackdrop{500, 500, 0};

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetColliders(bool enabled);
};

}  // namespace pf::puzzle
