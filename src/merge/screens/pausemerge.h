#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

class PanelAnimation;

// Opens and closes the pause panel and owns its sound switch.
class Pausemerge : public Component {
public:
    static inline Ref<Pausemerge> instance;

    Ref<ui::Text> pauseText;
    Ref<ui::Image> audioButtonImage;
    std::string audioButtonImageEnabled = "sound_on";
    std::string audioButtonImageDisabled = "sound_off";
    Ref<PanelAnimation> clips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InPause();
    void UnPause();
    void ReStart();
    void onSoundButtonClick();
    bool shown() const;
};

}  // namespace pf::merge
