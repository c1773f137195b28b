#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}

namespace pf::ads {

// The rate pop-up's buttons: rating opens the store page through the advertising manager, and
// the close button, hidden each time the pop-up opens, shows 3 seconds later.
class rate : public Component {
public:
    Ref<GameObject> closebtn;

    void Awake() override;
    void OnEnable() override;

    void callRate();
    void callrateclose();

private:
    void ShowCloseButton();
};

}  // namespace pf::ads
