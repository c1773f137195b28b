/*
 * Carries the player from one scene to another by way of a loading scene. LoadScene leaves the
 * target and the return scene in static strings, which outlive the scene change, and opens the
 * loading scene. There, Start launches a coroutine that holds back activation while Update moves
 * the bar towards the coroutine's target.
 */
#include "merge/screens/loading_scene_manager.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {

void LoadingSceneManager::LoadScene(const std::string& sceneToLoad) {
    _sceneToLoad = sceneToLoad;
    // Read before the loading scene is requested, so it names the scene the player is leaving.
    returnScene = SceneManager::activeSceneName();
    if (!LoadingScreenSceneName.empty()) SceneManager::LoadScene(LoadingScreenSceneName);
}

void LoadingSceneManager::ReturnToCaller() {
    const std::string target = std::move(returnScene);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    returnScene.clear();
    if (target.empty() || !SceneManager::LoadScene(target)) SceneManager::LoadScene(0);
}

void LoadingSceneManager::Reset() {
    LoadingScreenSceneName = "LoadScene";
    _sceneToLoad = "Game";
    returnScene.clear();
}

void LoadingSceneManager::Start() {
    if (!_sceneToLoad.empty()) StartCoroutine(LoadAsynchronously());
}

void LoadingSceneManager::LoadingSetup() {
    if (ui::Image* bar = LoadingProgressBar.get()) bar->SetFillAmount(0);
}

float LoadingSceneManager::fill() const {
    ui::Image* bar = LoadingProgressBar.get();
    // Without a bar the fill equals its target, so the final wait ends at once.
    return bar != nullptr ? bar->fillAmount() : _fillTarget;
}

Routine LoadingSceneManager::LoadAsynchronously() {
    LoadingSetup();
    _asyncOperation = SceneManager::LoadSceneAsync(_sceneToLoad);
    _asyncOperation->allowSceneActivation = false;
    // An unknown scene never loads; the bar stays where it is.
    if (Engine::current().FindScene(_sceneToLoad) == nullptr) co_return;
    // With activation held back, 0.9 counts as loaded.
    while (_asyncOperation->progress < 0.9f) {
        _fillTarget = _asyncOperation->progress;
        co_await NextFrame{};
    }
    // The exact comparison below works because MoveTowards lands on its target without
    // overshooting. At a speed of 2, an empty bar needs half a second.
    _fillTarget = 1;
    while (fill() != _fillTarget) co_await NextFrame{};
    _asyncOperation->allowSceneActivation = true;
}

void LoadingSceneManager::Update() {
    if (ui::Image* bar = LoadingProgressBar.get()) {
        bar->SetFillAmount(
            MoveTowards(bar->fillAmount(), _fillTarget, Time::deltaTime() * ProgressBarSpeed));
    }
}

}  // namespace pf::merge
