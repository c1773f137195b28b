#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
struct AsyncOperation;
class GameObject;
}  // namespace pf

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

// The loading screen: loads a named scene in the background behind a progress bar and lets it
// replace the loading scene once the bar is full.
class LoadingSceneManager : public Component {
public:
    static inline std::string LoadingScreenSceneName = "LoadScene";
    static inline std::string _sceneToLoad = "Game";
    // Where the player goes back to from the loaded game: the scene that asked for the loading
    // screen through LoadScene. A scene that opens the game another way may set it; empty means
    // the start scene (build index 0).
    static inline std::string returnScene;

    Ref<ui::Text> LoadingText;
    Ref<ui::Image> LoadingProgressBar;
    Ref<GameObject> LoadingAnimation, LoadingCompleteAnimation;
    float StartFadeDuration = 0.2f;
    float ProgressBarSpeed = 2;
    float ExitFadeDuration = 0.2f;
    float LoadCompleteDelay = 0.5f;
    std::shared_ptr<AsyncOperation> _asyncOperation;
    float _fadeDuration = 0.5f;
    float _fillTarget = 1;

    static void LoadScene(const std::string& sceneToLoad);
    // Leaves the loaded game for `returnScene` (the start scene when it is empty or unknown) and
    // forgets it, so a later way into the game does not inherit it.
    static void ReturnToCaller();
    static void Reset();
    static inline const ResetWithEachEngine resetWithEngine{&Reset};

    void Start() override;
    void Update() override;
    void LoadingSetup();

private:
    Routine LoadAsynchronously();
    float fill() const;
};

}  // namespace pf::merge
