/*
 * Opens and closes the store panel, moving the pause flag, the dimming mask and the panel's clip
 * together. Opening also chooses between two looks, depending on the title panel's RankIsOpen, and
 * records the choice in state.
 */
#include "merge/screens/store.h"

#include "merge/board/game_manager.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/panel_animation.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {

void Store::Awake() {
    instance = this;
}

void Store::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Store::Start() {
    if (ui::Text* t = storeText.get()) t->SetText(LanguageHelper::GetString("store", ""));
}

// Turns false as soon as the exit clip begins, before the panel has left the screen.
bool Store::shown() const {
    PanelAnimation* c = clips.get();
    return c != nullptr && c->shown();
}

void Store::OpenStore() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GameManager* game = GameManager::instance.get()) game->gamePaused = true;
    MainMenuGUI* menu = MainMenuGUI::instance.get();
    // A missing menu is treated like RankIsOpen being false, so the login text is shown.
    if (menu != nullptr && menu->RankIsOpen) {
        state = true;
        Log::Info("已经登陆");
        if (GameObject* i = invite.get()) i->SetActive(false);
        if (ui::Image* c = coinsImage.get()) c->gameObject()->SetActive(false);
    } else {
        state = false;
        if (ui::Text* t = loginOrInvite.get()) {
            t->SetText(LanguageHelper::GetString("login with Facebook", ""));
        }
    }
    // Runs the default clip as the entry; the matching exit is "O2" in CloseStore.
    if (PanelAnimation* c = clips.get()) c->Play();
    if (GUIManager* gui = GUIManager::instance.get()) gui->OpenMask();
}

void Store::CloseStore() {
    if (GameManager* game = GameManager::instance.get()) game->gamePaused = false;
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->CloseMask();
    // If "O2" has shows set to false, closing an already closed store does not replay the slide,
    // though the flag and the mask are still written.
    if (PanelAnimation* c = clips.get()) c->Play("O2");
}

}  // namespace pf::merge
