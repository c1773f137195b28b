/*
 * Fills the result panel from ScoreHandler and handles its buttons. Captions are set once in
 * Start, while the numbers are rewritten on each Update and so follow the running game. Restart
 * and home hide the panel and then ask GUIManager for the next screen; the store opens without
 * hiding it. Sharing goes through a free function, so other panels can use it without a ShareGUI.
 */
#include "merge/screens/share_gui.h"

#include <string>

#include "device/native_share.h"
#include "device/share_manager.h"
#include "merge/board/game_manager.h"
#include "merge/board/level_handler.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/store.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

// Skips an unset label, so Update can list its counters without testing each one.
void SetText(const Ref<ui::Text>& text, int value) {
    if (ui::Text* t = text.get()) t->SetText(std::to_string(value));
}

}  // namespace

void ShareScreenshot() {
    device::NativeShare* share = device::NativeShare::instane.get();
    if (share == nullptr) {
        Log::Warning("share: no share service in this scene");
        return;
    }
    share->ShareScreenshotWithText(
        LanguageHelper::GetString("share_title", device::ShareManager::title));
}

void ShareGUI::Awake() {
    instance = this;
}

void ShareGUI::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ShareGUI::Start() {
    // This label is the caption; the number beside it is ScoreText, written in Update.
    if (ui::Text* t = score.get()) t->SetText(LanguageHelper::GetString("score", "分数"));
    if (ui::Text* t = merged.get()) t->SetText(LanguageHelper::GetString("merged", "合成"));
}

void ShareGUI::Update() {
    ScoreHandler* s = ScoreHandler::instance.get();
    if (s == nullptr) return;
    SetText(ScoreText, s->score);
    // The merge count is kept in secondaryScore and the coins in specialPoints.
    SetText(mergedText, s->secondaryScore);
    SetText(coinsText, s->specialPoints);
    SetText(HighScore, s->highScore);
}

void ShareGUI::Activete() {
    gameObject()->SetActive(true);
}
void ShareGUI::Deactivate() {
    gameObject()->SetActive(false);
}

void ShareGUI::OnCilckRestartButton() {
    // The game restarts before the in-game screen is shown, so that screen opens on the new game.
    // The argument is 0 here, where the pause panel passes 1.
    if (GameManager* game = GameManager::instance.get()) game->RestartGame(0);
    Deactivate();
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowInGameGUI();
}

void ShareGUI::OnClickHomeButton() {
    // Deactivating the object does not end this method, so the sound and the menu still follow.
    Deactivate();
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowMainMenuGUI(0);
}

void ShareGUI::OpenStore() {
    // Store::OpenStore plays the button sound itself; another one here would double it.
    if (Store* s = Store::instance.get()) s->OpenStore();
}

void ShareGUI::OnShareButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    ShareScreenshot();
}

void ShareGUI::OnFacebookComment() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Application::OpenURL(facebookLink);
}

}  // namespace pf::merge
