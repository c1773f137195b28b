#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::ui {
class Image;
}

namespace pf::merge {

// The pause panel's buttons; keeps the switch picture in step with the stored sound state.
class PauseGUI : public Component {
public:
    static inline Ref<PauseGUI> instance;

    Ref<ui::Image> audioButtonImage;
    std::string audioButtonImageEnabled = "sound_on";
    std::string audioButtonImageDisabled = "sound_off";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnCloseButtonClick();
    void OnRefreshButtonClick();
    void OnHomeButtonClick();
    void Activate();
    void Deactivate();
};

}  // namespace pf::merge
