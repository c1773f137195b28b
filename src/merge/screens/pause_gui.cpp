/*
 * Handles the pause panel's close, restart and home buttons and refreshes its sound picture.
 * Pausemerge opens and closes the panel, and its UnPause is the last step of all three buttons.
 */
#include "merge/screens/pause_gui.h"

#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/pausemerge.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace pf::merge {

void PauseGUI::Awake() {
    instance = this;
}

void PauseGUI::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Polls while the panel is shown, reloading the stored state each frame, so a change saved by
// Pausemerge's sound switch is picked up here. A state other than "on" or "off" leaves the picture
// as it is.
void PauseGUI::Update() {
    Pausemerge* pause = Pausemerge::instance.get();
    ScoreHandler* score = ScoreHandler::instance.get();
    if (pause == nullptr || !pause->shown() || score == nullptr) return;
    score->LoadVoiceState();
    ui::Image* image = audioButtonImage.get();
    if (image == nullptr) return;
    if (score->voiceState == "on") image->sprite = audioButtonImageEnabled;
    if (score->voiceState == "off") image->sprite = audioButtonImageDisabled;
}

void PauseGUI::OnCloseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (Pausemerge* pause = Pausemerge::instance.get()) pause->UnPause();
}

void PauseGUI::OnRefreshButtonClick() {
    if (GameManager* game = GameManager::instance.get()) game->RestartGame(1);
    // Comes after the restart, so the pause flag is written false last.
    if (Pausemerge* pause = Pausemerge::instance.get()) pause->UnPause();
}

void PauseGUI::OnHomeButtonClick() {
    Pausemerge* pause = Pausemerge::instance.get();
    if (pause != nullptr) pause->UnPause();
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowMainMenuGUI(1);
    if (InGameGUI* hud = InGameGUI::instance.get()) hud->Deactivate();
    // Clears the flag and closes the mask once more after the menu is shown and the HUD is put
    // away. The exit clip is not replayed if "P2" has shows set to false, because PanelAnimation
    // then ignores a second close.
    if (pause != nullptr) pause->UnPause();
}

void PauseGUI::Activate() {
    gameObject()->SetActive(true);
}

void PauseGUI::Deactivate() {
    // Writes the flag directly rather than through UnPause, so neither the mask nor the exit clip
    // is touched.
    if (GameManager* game = GameManager::instance.get()) game->gamePaused = false;
    gameObject()->SetActive(false);
}

}  // namespace pf::merge
