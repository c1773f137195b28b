/*
 * Wires three buttons so that a click first stores its difficulty in GameController's static field
 * and then loads the board scene. The static carries the choice across the scene change. Escape,
 * polled each frame, loads scene 0 instead.
 */
#include "puzzle/play/home_screen_controller.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "puzzle/play/buttonunblock.h"
#include "puzzle/play/game_controller.h"

namespace pf::puzzle {
namespace {

void Choose(const Ref<GameObject>& button, GameController::Difficulty difficulty) {
    Buttonunblock::SetButtonClick(button, [difficulty] {
        GameController::currDifficulty = difficulty;
        SceneManager::LoadScene(HomeScreenController::kPuzzleScene);
    });
}

}  // namespace

void HomeScreenController::Start() {
    Choose(Easybtn, GameController::Difficulty::Easy);
    Choose(Mediumbtn, GameController::Difficulty::Medium);
    Choose(hardbtn, GameController::Difficulty::Hard);
}

void HomeScreenController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene(0);
}

}  // namespace pf::puzzle
