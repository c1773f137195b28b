/*
 * Declares the settings panel, with its links, sound switch and clips. Its methods read the links
 * and references but do not set them, so they have to be filled from outside before the buttons
 * are used.
 */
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

// The settings panel: sound switch and outside links.
class SettingsGUI : public Component {
public:
    static inline Ref<SettingsGUI> instance;

    std::string InstagramLink;
    std::string facebookLink;
    std::string GameLinkOfAndroid;
    std::string GameLinkOfIOS;
    Ref<ui::Image> audioButtonImage;
    Ref<ui::Text> settingText;
    Ref<ui::Text> contactText;
    // Names written to the image's sprite: this one goes with volume 1 and voice state "on", the
    // next with volume 0 and "off".
    std::string audioButtonImageEnabled = "sound_on";
    std::string audioButtonImageDisabled = "sound_off";
    Ref<ui::Button> closeButton;
    Ref<ui::Image> maskUI;
    // May be null: opening and closing then move only the mask, and shown() relies on the object
    // being active.
    Ref<PanelAnimation> clips;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void OpenSetting();
    void CloseSettingGUI();
    void onSoundButtonClick();
    void onContactUsButtonClick();
    void OnClickLeaderBoard();
    void onFacebookButtonClick();
    void OnInstagramClick();
    void OpenGamePager();
    bool shown() const;
};

}  // namespace pf::merge
