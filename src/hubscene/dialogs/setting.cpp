/*
 * Runs the settings dialog, with its music and effect switches, and the language picker opened
 * from it. The audio state lives in AudioManager and the chosen language in Language; the dialogs
 * change those and then redraw from them, so the widgets follow the stored state. In the picker,
 * the toggle index ties together the choice table, ToggleOf, m_dicts and m_toggles. The templates
 * at the end build both panels and bind their buttons.
 */
#include "hubscene/dialogs/setting.h"

#include "hubscene/main_scene.h"

#include "ads/ad_popups.h"
#include "hub/state/audio_manager.h"
#include "hub/state/language.h"
#include "hub/ui/dialog_manager.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "hubscene/hub_look.h"
#include "hubscene/main_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using ui::Layout;

constexpr const char* kSettingsKey = "TXT_NO_20105";
constexpr const char* kMusicKey = "TXT_NO_20201";
constexpr const char* kEffectsKey = "TXT_NO_20202";
constexpr const char* kLanguageKey = "TXT_NO_20203";
constexpr const char* kCloseKey = "TXT_NO_80015";
constexpr const char* kButtonSound = "sound_eff_button";

// Each toggle's language and the text key of its name.
struct LanguageChoice {
    int language;
    const char* nameKey;
};
// The order is fixed by ToggleOf: the entry at index i must be the language for which ToggleOf
// returns i. Japanese, for example, is entry 5 and ToggleOf gives 5. A new language needs a change
// in both places, and in kToggleCount.
constexpr LanguageChoice kChoices[SettingLanguage::kToggleCount] = {
    {Language::ENGLISH, "TXT_NO_10101"},
    {Language::CHINESE, "TXT_NO_10102"},
    {Language::CHINESE_TRADITIONAL, "TXT_NO_10103"},
    {Language::INDONESIAN, "TXT_NO_10104"},
    {Language::PORTUGUESE, "TXT_NO_10105"},
    {Language::JAPANESE, "TXT_NO_10106"},
    {Language::RUSSIAN, "TXT_NO_10107"},
};

// Binds a member function to a Ref of its component, so a button that outlives the component calls
// nothing.
template <class T>
std::function<void()> Call(T* component, void (T::*method)()) {
    return [self = Ref<T>(component), method] {
        if (T* live = self.get()) (live->*method)();
    };
}

}  // namespace

void Setting::Start() {
    // An audio manager assigned before Start is kept; the shared one is only the default.
    if (audioManager == nullptr) audioManager = &AudioManager::GetInstance();
    Redraw();
}

void Setting::Redraw() {
    // Falls back to the shared manager, so the method also works before Start has filled the
    // pointer.
    AudioManager& audio = audioManager != nullptr ? *audioManager : AudioManager::GetInstance();
    const auto show = [this](const Ref<ui::Image>& image, int value) {
        if (ui::Image* live = image.get()) {
            live->sprite = value == AudioManager::SWITCH_OPEN ? m_sprite_on : m_sprite_off;
        }
    };
    show(m_img_music, audio.Switch_bg());
    show(m_img_effect, audio.Switch_eff());
}

// Flips the stored switch and also stops or starts the background track, so the change is heard at
// once. The icon is redrawn from the stored switch afterwards.
void Setting::OnClickMusicBtn() {
    AudioManager& audio = audioManager != nullptr ? *audioManager : AudioManager::GetInstance();
    if (audio.Switch_bg() == AudioManager::SWITCH_OPEN) {
        audio.SetMusicSwitch(AudioManager::SWITCH_CLOSE);
        audio.StopBgMusic();
    } else {
        audio.SetMusicSwitch(AudioManager::SWITCH_OPEN);
        audio.PlayBgMusic();
    }
    Redraw();
}

void Setting::OnClickEffectBtn() {
    AudioManager& audio = audioManager != nullptr ? *audioManager : AudioManager::GetInstance();
    // Only the switch changes here; unlike the music, there is no running track to stop or start.
    audio.SetEffectSwitch(audio.Switch_eff() == AudioManager::SWITCH_OPEN
                              ? AudioManager::SWITCH_CLOSE
                              : AudioManager::SWITCH_OPEN);
    Redraw();
}

void Setting::OnClickLanguage() {
    DialogManager* dialogs = DialogManager::instance.get();
    // Both the dialog manager and the registered template are needed. If either is missing, the
    // press leaves a warning in the log and the settings stay open.
    if (dialogs == nullptr || !Engine::current().HasTemplate(SettingLanguage::kTemplate)) {
        pf::Log::Warning(std::string("hub: cannot open ") + SettingLanguage::kTemplate);
        return;
    }
    if (GameObject* picker = Instantiate(SettingLanguage::kTemplate)) dialogs->show(picker, false);
}

void Setting::OnClickClose() {
    AudioManager::GetInstance().PlayEffect(kButtonSound);
    CloseDialog(gameObject());
}

// Maps a language id to its toggle. CHINESE and CHINESE_SIMPLIFIED share toggle 1, and an id
// without a toggle of its own falls back to 0, English, so the result is always a valid index into
// m_toggles.
int SettingLanguage::ToggleOf(int language) {
    switch (language) {
        case Language::CHINESE:
        case Language::CHINESE_SIMPLIFIED:
            return 1;
        case Language::CHINESE_TRADITIONAL:
            return 2;
        case Language::INDONESIAN:
            return 3;
        case Language::PORTUGUESE:
            return 4;
        case Language::JAPANESE:
            return 5;
        case Language::RUSSIAN:
            return 6;
        default:
            return 0;
    }
}

void SettingLanguage::Start() {
    m_dicts.clear();
    // Filled before the first selection, because OnClickToggle looks up the language of a ticked
    // toggle here.
    for (int i = 0; i < kToggleCount; ++i) m_dicts[i] = kChoices[i].language;
    SelectLanguage();
}

// Makes the ticks match the current language by clearing all toggles and then ticking one. The
// ticks are set without notifying, since a notification would come back into OnClickToggle, which
// calls this method again.
void SettingLanguage::SelectLanguage() {
    for (const Ref<ui::Toggle>& toggle : m_toggles) {
        if (ui::Toggle* live = toggle.get()) live->SetIsOnWithoutNotify(false);
    }
    if (ui::Toggle* current =
            m_toggles[static_cast<size_t>(ToggleOf(Language::GetInstance().Id()))].get()) {
        current->SetIsOnWithoutNotify(true);
    }
}

// The event says only that some toggle changed, not which one, so the new choice is found by
// looking for a ticked toggle other than the current language's. With Japanese (5) current and
// Russian ticked, 5 and 6 are both on; 5 is skipped and 6 sets Russian.
void SettingLanguage::OnClickToggle(bool isOn) {
    if (!isOn) {
        // The toggles pick one language: the one ticked cannot be unticked by itself.
        SelectLanguage();
        return;
    }
    const int ticked = ToggleOf(Language::GetInstance().Id());
    for (int i = 0; i < kToggleCount; ++i) {
        ui::Toggle* toggle = m_toggles[static_cast<size_t>(i)].get();
        if (i == ticked || toggle == nullptr || !toggle->isOn()) continue;
        const auto language = m_dicts.find(i);
        if (language == m_dicts.end()) continue;
        Language::GetInstance().Set(language->second);
        break;
    }
    // Unticks the previous language's toggle after a change, and restores the right tick if no new
    // choice was found.
    SelectLanguage();
}

void SettingLanguage::OnClickClose() {
    CloseDialog(gameObject());
}

void RegisterSettingTemplates(Engine& engine) {
    ui::RegisterPanelTemplate(engine, Setting::kTemplate, [](GameObject& root) {
        auto* setting = root.AddComponent<Setting>();
        GameObject* card = AddDialogCard(root, {860, 1060}, kSettingsKey);
        Transform* at = card->transform();
        // Builds one switch row, a label on the left and a button on the right, and returns the
        // button's icon so that Redraw can swap its sprite.
        const auto row = [&](const char* name, const char* key, float y,
                             std::function<void()> onClick) {
            ads::AddLocalizedLabel(at, std::string(name) + "_label",
                                   Layout::Centre({480, 100}, {-130, y}), key, 50, look::kBody);
            ui::Button* button = AddDialogButton(at, name, Layout::Centre({150, 120}, {280, y}), "",
                                                 look::kBlue, std::move(onClick));
            auto* icon = ui::AddImage(button->gameObject()->transform(), "img",
                                      Layout::Centre({90, 90}), "sound_on", Color::White());
            // Keeps the icon from catching the press meant for the button beneath it.
            icon->raycastTarget = false;
            return icon;
        };
        setting->m_img_music =
            row("btn_music", kMusicKey, 270, Call(setting, &Setting::OnClickMusicBtn));
        setting->m_img_effect =
            row("btn_effect", kEffectsKey, 120, Call(setting, &Setting::OnClickEffectBtn));
        AddDialogButton(at, "btn_language", Layout::Centre({600, 130}, {0, -30}), kLanguageKey,
                        look::kGold, Call(setting, &Setting::OnClickLanguage));
        // The maker's other games and the feedback mail, which the hub's controller opens.
        AddDialogButton(
            at, "btn_games", Layout::Centre({290, 120}, {-155, -185}), look::kOurGamesKey,
            look::kPurple,
            [] {
                // The scene is looked up at the time of the press, not when the dialog is built,
                // and without one the button does nothing.
                if (MainScene* scene = MainScene::instance.get()) scene->OnClickFacebook();
            },
            40);
        AddDialogButton(
            at, "btn_mail", Layout::Centre({290, 120}, {155, -185}), look::kFeedbackKey,
            look::kPurple,
            [] {
                if (MainScene* scene = MainScene::instance.get()) scene->OnClickMail();
            },
            40);
        AddDialogButton(at, "btn_close", Layout::Centre({600, 130}, {0, -350}), kCloseKey,
                        look::kGreen, Call(setting, &Setting::OnClickClose));
    });
    ui::RegisterPanelTemplate(engine, SettingLanguage::kTemplate, [](GameObject& root) {
        auto* picker = root.AddComponent<SettingLanguage>();
        GameObject* card = AddDialogCard(root, {860, 1300}, kLanguageKey);
        Transform* at = card->transform();
        const Ref<SettingLanguage> self(picker);
        // Toggles go down in steps of 125: the first is at y = 400 and the seventh at 400 - 750 =
        // -350, which leaves room for the close button at -520. They are all built unticked; Start
        // ticks the current language.
        for (int i = 0; i < SettingLanguage::kToggleCount; ++i) {
            ui::Toggle* toggle =
                ui::AddToggle(at, "toggle" + std::to_string(i),
                              Layout::Centre({600, 110}, {0, 400 - 125.0f * static_cast<float>(i)}),
                              kChoices[i].nameKey, false);
            // The toggle is created with the raw text key as its label, so the label is found by
            // name and localized here.
            if (Transform* label = toggle->gameObject()->transform()->Find("Label")) {
                if (auto* text = label->gameObject()->GetComponent<ui::Text>()) {
                    ads::Localize(text, kChoices[i].nameKey);
                    text->SetColor(look::kBody);
                }
            }
            toggle->onValueChanged.Add([self](bool isOn) {
                if (SettingLanguage* live = self.get()) live->OnClickToggle(isOn);
            });
            // Stored under the same index as its kChoices entry, which is what lets SelectLanguage
            // and OnClickToggle find it.
            picker->m_toggles[static_cast<size_t>(i)] = toggle;
        }
        AddDialogButton(at, "btn_close", Layout::Centre({600, 130}, {0, -520}), kCloseKey,
                        look::kGreen, Call(picker, &SettingLanguage::OnClickClose));
    });
}

}  // namespace pf::hub
