/*
 * Opens and closes the pause panel by changing three things together: the game's pause flag, the
 * dimming mask and the panel's clip, "P1" to enter and "P2" to leave. Its sound button likewise
 * keeps the picture, the listener volume and the stored state in step. Other objects are looked up
 * through their static instances, and a step whose object is absent is skipped.
 */
#include "merge/screens/pausemerge.h"

#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/panel_animation.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

void SetPaused(bool paused) {
    if (GameManager* game = GameManager::instance.get()) game->gamePaused = paused;
}

}  // namespace

void Pausemerge::Awake() {
    instance = this;
}

void Pausemerge::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void Pausemerge::Start() {
    if (ui::Text* t = pauseText.get()) t->SetText(LanguageHelper::GetString("pause", "pause"));
}

// Follows the clips, not the object's active flag: it turns true when an entry clip begins and
// false when an exit clip begins, even though the panel is still sliding out.
bool Pausemerge::shown() const {
    PanelAnimation* c = clips.get();
    return c != nullptr && c->shown();
}

void Pausemerge::InPause() {
    SetPaused(true);
    if (GUIManager* gui = GUIManager::instance.get()) gui->OpenMask();
    ScoreHandler* score = ScoreHandler::instance.get();
    InGameGUI* hud = InGameGUI::instance.get();
    // The comparison is strict: with a lastHighScore of 500, a score of 500 saves nothing and 501
    // is saved. Without a HUD there is nothing to compare with, so nothing is saved.
    if (score != nullptr && hud != nullptr && score->score > hud->lastHighScore) {
        score->saveHighScoreToPrefs();
    }
    if (PanelAnimation* c = clips.get()) c->Play("P1");
}

void Pausemerge::UnPause() {
    SetPaused(false);
    if (GUIManager* gui = GUIManager::instance.get()) gui->CloseMask();
    if (PanelAnimation* c = clips.get()) c->Play("P2");
}

void Pausemerge::ReStart() {
    // The exit starts before the restart; should the restart close the panel too, PanelAnimation
    // drops the second close.
    if (PanelAnimation* c = clips.get()) c->Play("P2");
    if (GameManager* game = GameManager::instance.get()) game->RestartGame(1);
}

void Pausemerge::onSoundButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    ScoreHandler* score = ScoreHandler::instance.get();
    if (score == nullptr) return;
    ui::Image* image = audioButtonImage.get();
    // Decides by the stored state, not by the current volume. Whatever is not "off" counts as on,
    // so the press mutes.
    if (score->voiceState == "off") {
        if (image != nullptr) image->sprite = audioButtonImageEnabled;
        AudioListener::SetVolume(1);
        score->SaveVoiceStateOn();
    } else {
        if (image != nullptr) image->sprite = audioButtonImageDisabled;
        AudioListener::SetVolume(0);
        score->SaveVoiceStateOff();
    }
}

}  // namespace pf::merge
