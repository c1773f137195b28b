#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
}
namespace pf::ui {
class Image;
class Toggle;
}  // namespace pf::ui

namespace pf::hub {

class AudioManager;

// The settings dialog ("Prefabs/setting"): the music and effect switches and the way to the
// language picker.
class Setting : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/setting";

    AudioManager* audioManager = nullptr;
    std::string m_sprite_off = "sound_off";
    std::string m_sprite_on = "sound_on";
    Ref<ui::Image> m_img_music, m_img_effect;

    void Start() override;

    void OnClickMusicBtn();
    void OnClickEffectBtn();
    void OnClickLanguage();
    void OnClickClose();

private:
    void Redraw();
};

// The language picker ("Prefabs/setting_language"): one toggle for each of the seven languages.
class SettingLanguage : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/setting_language";
    static constexpr int kToggleCount = 7;

    std::array<Ref<ui::Toggle>, kToggleCount> m_toggles;
    // Toggle number to language.
    std::map<int, int> m_dicts;

    void Start() override;

    // Ticks the toggle of the current language only.
    void SelectLanguage();
    // Makes the language of the toggle just ticked the current one; the others untick.
    void OnClickToggle(bool isOn);
    void OnClickClose();

    // The toggle of a language.
    static int ToggleOf(int language);
};

void RegisterSettingTemplates(Engine& engine);

}  // namespace pf::hub
