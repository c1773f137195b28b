#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}

namespace pf::ads {

// On a pop-up: its close button is hidden each time the pop-up opens and shown 2 seconds later.
class activeclosebtn : public Component {
public:
    Ref<GameObject> closebtn;

    void Awake() override;
    void OnEnable() override;

private:
    void ShowCloseButton();
};

}  // namespace pf::ads
