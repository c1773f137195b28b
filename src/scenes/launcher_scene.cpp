#include "scenes/launcher_scene.h"

#include <string>

#include "merge/screens/loading_scene_manager.h"
#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "scenes/advertising_objects.h"
#include "scenes/remote_settings_objects.h"

namespace pf {
namespace {

constexpr int kLauncherBuildIndex = 52;

// Opens its scene when tapped; an unknown scene is only logged by the engine.
class LauncherButton : public Component {
public:
    std::string sceneName;
    void OnMouseUpAsButton() override {
        Log::Info("Launcher: opening " + sceneName);
        if (sceneName == merge::LoadingSceneManager::LoadingScreenSceneName) {
            // Through the loading screen's own door, so that the game's way back leads here.
            merge::LoadingSceneManager::LoadScene(merge::LoadingSceneManager::_sceneToLoad);
        } else {
            SceneManager::LoadScene(sceneName);
        }
    }
};

void AddLauncherButton(Engine& engine, const std::string& name, const std::string& scene, float y,
                       Color color) {
    GameObject* button = engine.CreateObject(name);
    button->transform()->SetPosition({0, y, 0});
    auto* sprite = button->AddComponent<SpriteRenderer>();
    sprite->sprite = "rounded_rect";
    sprite->size = {6, 1.8f};
    sprite->SetColor(color);
    button->AddComponent<BoxCollider2D>()->size = {6, 1.8f};
    button->AddComponent<LauncherButton>()->sceneName = scene;
}

void BuildLauncherScene(Engine& engine) {
    CreateMainCamera(engine, 9.6f);
    AddRemoteSettingsObjects(engine);
    // Advertising starts once the settings row above arrives and allows it.
    AddAdvertisingObjects(engine);

    AddLauncherButton(engine, "MergeDiceButton", "LoadScene", 3.0f, Color::Hex(0xf2b33d));
    AddLauncherButton(engine, "PuzzleButton", "PuzzleHome", 0.0f, Color::Hex(0x3d8bf2));
    AddLauncherButton(engine, "GalleryButton", "Gallery", -3.0f, Color::Hex(0x5cc46a));

    // The names over the buttons; the camera shows 100 canvas units per world unit, and the
    // labels let taps through to the buttons' colliders.
    GameObject* canvas = ui::CreateCanvas(engine, "LauncherCanvas");
    const auto label = [&](const std::string& name, const std::string& text, float y, int size) {
        ui::AddLabel(canvas->transform(), name, ui::Layout::Centre({900, 200}, {0, y}), text, size)
            ->raycastTarget = false;
    };
    label("Title", "Pebble Fort", 700, 110);
    label("MergeDiceLabel", "Merge Dice", 300, 64);
    label("PuzzleLabel", "Sliding Blocks", 0, 64);
    label("GalleryLabel", "Gallery", -300, 64);
    ui::AddButton(
        canvas->transform(), "AdTestButton", ui::Layout::At({1, 1}, {260, 110}, {-30, -30}),
        "Ad test", [] { SceneManager::LoadScene("TestMenu"); }, Color::Hex(0x6b5bd2))
        .label->fontSize = 40;
    AddAdvertisingDoors(canvas);
}

}  // namespace

void RegisterLauncherScene(Engine& engine) {
    engine.RegisterScene("Launcher", kLauncherBuildIndex, BuildLauncherScene);
}

}  // namespace pf
