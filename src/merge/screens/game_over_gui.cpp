#include "merge/screens/game_over_gui.h"

#include <string>

#include "merge/board/game_manager.h"
#include "merge/board/level_handler.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

void SetText(const Ref<ui::Text>& text, int value) {
    if (ui::Text* t = text.get()) t->SetText(std::to_string(value));
}

}  // namespace

void GameOverGUI::Start() {
    // No screenshot has been captured on this system when the panel starts.
    Log::Error("无图");
}

void GameOverGUI::Update() {
    ScoreHandler* s = ScoreHandler::instance.get();
    if (s == nullptr) return;
    SetText(coinsText, s->specialPoints);
    SetText(levelText, LevelHandler::GetLevelByExp(s->lifetimeScore));
    SetText(mergedText, s->secondaryScore);
    SetText(scoreText, s->score);
    if (ui::Image* ring = levelCircleFilled.get()) {
        ring->SetFillAmount(LevelHandler::fillValueByExp(s->lifetimeScore));
    }
}

void GameOverGUI::Activate() {
    gameObject()->SetActive(true);
}
void GameOverGUI::Deactivate() {
    gameObject()->SetActive(false);
}

void GameOverGUI::OnRestartButtonClick() {
    if (GameManager* game = GameManager::instance.get()) game->RestartGame(1);
    Deactivate();
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowInGameGUI();
}

void GameOverGUI::OnHomeButtonClick() {
    Deactivate();
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowMainMenuGUI(0);
}

void GameOverGUI::OnShareButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
}

}  // namespace pf::merge
