/*
 * Runs the settings panel: it opens and closes together with the dimming mask, switches the sound
 * and opens outside links. The sound state lives in two places, the listener's volume and
 * ScoreHandler's stored voice state; the switch writes both, while the picture is restored from
 * the stored one when the panel is enabled. Other objects are reached through static instances,
 * and a missing one just drops its step.
 */
#include "merge/screens/settings_gui.h"

#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/panel_animation.h"
#include "merge/screens/rate_manager.h"
#include "merge/screens/social_networks_manager.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {

void SettingsGUI::Awake() {
    instance = this;
}

void SettingsGUI::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void SettingsGUI::Start() {
    if (ui::Text* t = settingText.get()) t->SetText(LanguageHelper::GetString("settings", ""));
    if (ui::Text* t = contactText.get()) t->SetText(LanguageHelper::GetString("contact", ""));
    // Brings the stored state into ScoreHandler, where OnEnable reads it.
    if (ScoreHandler* score = ScoreHandler::instance.get()) score->LoadVoiceState();
}

// Uses the voiceState already held in memory and does not load it. A value other than "on" or
// "off" keeps the current picture.
void SettingsGUI::OnEnable() {
    ScoreHandler* score = ScoreHandler::instance.get();
    ui::Image* image = audioButtonImage.get();
    if (score == nullptr || image == nullptr) return;
    if (score->voiceState == "on") image->sprite = audioButtonImageEnabled;
    if (score->voiceState == "off") image->sprite = audioButtonImageDisabled;
}

// With clips, the object must be active and the last clip must be one that shows the panel, so a
// panel that slid away but stayed active counts as closed. Without clips the active state alone
// decides.
bool SettingsGUI::shown() const {
    PanelAnimation* c = clips.get();
    return gameObject()->activeInHierarchy() && (c == nullptr || c->shown());
}

void SettingsGUI::OpenSetting() {
    if (GUIManager* gui = GUIManager::instance.get()) gui->OpenMask();
    // Runs the clip named by defaultClip; if no clip has that name, Play returns and only the mask
    // opens.
    if (PanelAnimation* c = clips.get()) c->Play();
}

void SettingsGUI::CloseSettingGUI() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->CloseMask();
    if (PanelAnimation* c = clips.get()) c->Play("S2");
}

void SettingsGUI::onSoundButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    ScoreHandler* score = ScoreHandler::instance.get();
    ui::Image* image = audioButtonImage.get();
    // Decides by the listener's volume, so the switch works even without a ScoreHandler; only the
    // saving is then left out. A volume of 0.3 counts as on and goes to 0, and the next press sets
    // 1, not 0.3.
    if (AudioListener::volume() != 0) {
        if (image != nullptr) image->sprite = audioButtonImageDisabled;
        AudioListener::SetVolume(0);
        if (score != nullptr) score->SaveVoiceStateOff();
    } else {
        if (image != nullptr) image->sprite = audioButtonImageEnabled;
        AudioListener::SetVolume(1);
        if (score != nullptr) score->SaveVoiceStateOn();
    }
}

void SettingsGUI::onContactUsButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    // Without the manager the press makes its sound and opens nothing.
    if (SocialNetworksManager* social = SocialNetworksManager::instance.get()) {
        Application::OpenURL(social->contactUsURL);
    }
}

void SettingsGUI::OnClickLeaderBoard() {
    SoundsManager::Play(&SoundsManager::UIButton);
    // Leads to the rating page address kept by RateManager, not to a scoreboard.
    if (RateManager* rate = RateManager::instance.get()) Application::OpenURL(rate->iOSAppStoreUrl);
}

void SettingsGUI::onFacebookButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Application::OpenURL(facebookLink);
}

void SettingsGUI::OnInstagramClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Application::OpenURL(InstagramLink);
}

void SettingsGUI::OpenGamePager() {
    // The one link handler here that plays no button sound.
    Application::OpenURL(GameLinkOfAndroid);
}

}  // namespace pf::merge
