/*
 * Builds the puzzle's title screen: a heading, three difficulty buttons and a way back.
 * Registration hands the engine a builder function, which sets up the camera and canvas, then the
 * buttons, and finally a controller that receives the difficulty buttons. Buttons are placed in
 * world units and captions in canvas units, so both must share one scale.
 */
#include "scenes/puzzle_home_scene.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "puzzle/look/puzzle_look.h"
#include "puzzle/play/buttonunblock.h"
#include "puzzle/play/home_screen_controller.h"

namespace pf {
namespace {

namespace look = puzzle::look;

constexpr float kCameraSize = ui::ScreenFit::kDesignSize.y / 2;
// Canvas units per world unit, taking the camera's full height as 1920 canvas units. A view 10
// units high would give 192, putting the caption of a button at y 1.1 at about 211.
constexpr float kCanvasPerUnit = 1920.0f / (2 * kCameraSize);

// A wide sprite button with its caption laid over it on the canvas, which takes no hits.
GameObject* AddChoice(Engine& engine, Transform* canvas, const std::string& name,
                      const std::string& caption, float y) {
    // The same y places both button and caption, so moving a choice needs only one number changed.
    GameObject* button = puzzle::AddPuzzleButton(engine, name, {0, y, 0}, 3.6f, true);
    ui::AddLabel(canvas, name + "Label", ui::Layout::Centre({700, 160}, {0, y * kCanvasPerUnit}),
                 caption, 80, look::kText);
    return button;
}

void BuildPuzzleHome(Engine& engine) {
    puzzle::RegisterPuzzleLook(engine);

    Camera* camera = CreateMainCamera(engine, kCameraSize, look::kBackground);

    GameObject* canvasObject = ui::CreateCanvas(engine, "Canvas");
    ui::ScreenFit::Attach(camera, canvasObject);
    Transform* canvas = canvasObject->transform();
    ui::AddLabel(canvas, "Title", ui::Layout::Centre({1000, 200}, {0, 620}), "SLIDORA", 150,
                 look::kAccent);
    ui::AddLabel(canvas, "Subtitle", ui::Layout::Centre({1000, 90}, {0, 480}),
                 "Slide the red block out", 52, look::kTextDim);

    GameObject* easy = AddChoice(engine, canvas, "Easy", "EASY", 1.1f);
    GameObject* medium = AddChoice(engine, canvas, "Medium", "MEDIUM", -0.3f);
    GameObject* hard = AddChoice(engine, canvas, "Hard", "HARD", -1.7f);

    // Back to the start scene.
    GameObject* back = puzzle::AddPuzzleButton(engine, "Back", {0, -3.6f, 0}, 1.0f, false, "home");
    // Set directly here, whereas the difficulty buttons are passed to the controller below.
    back->GetComponent<puzzle::Buttonunblock>()->OnButtonClick = [] { SceneManager::LoadScene(0); };

    GameObject* controllerObject = engine.CreateObject("HomeScreenController");
    auto* controller = controllerObject->AddComponent<puzzle::HomeScreenController>();
    controller->Easybtn = easy;
    controller->Mediumbtn = medium;
    controller->hardbtn = hard;
}

}  // namespace

void RegisterPuzzleHomeScene(Engine& engine) {
    engine.RegisterScene("PuzzleHome", kPuzzleHomeBuildIndex, BuildPuzzleHome);
}

}  // namespace pf
