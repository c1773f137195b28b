/*
 * Builds the sliding-block board screen in code and hands the finished pieces to the controller
 * that runs the play. The board, the six buttons and the hint arrow are placed in scene units,
 * while the labels, banners and pop-up sit on a canvas at 200 canvas units to one scene unit. The
 * builder makes the controller component last, because its settings point to the objects made
 * before it. The pop-up's buttons work the other way round and look the controller up when tapped.
 */
#include "scenes/slidora_scene.h"

#include <cctype>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "puzzle/look/puzzle_look.h"
#include "puzzle/play/game_controller.h"

namespace pf {
namespace {

using puzzle::GameController;
namespace look = puzzle::look;
namespace sprites = puzzle::sprites;

// Half the visible height: 9.6 units from top to bottom, so a 76-pixel cell is 0.76 units and
// the board fills most of a portrait screen's width. Narrower screens see more height
// (ScreenFit), so that the board's sides and its exit stay on screen.
constexpr float kCameraSize = ui::ScreenFit::kDesignSize.y / 2;
// The builder divides this by 100 for the board, but the controller gets it undivided. The 2.28 in
// kLeftTop and in AddBanner is three cells of 0.76 units, so both must change along with this
// value.
constexpr float kBoxSize = 76;
// Top left corner of the grid in scene units, with y pointing up. Its x is minus three cells,
// which centres a board six cells wide on the screen.
constexpr Vector3 kLeftTop{-2.28f, 2.58f, 0};
// Canvas units per scene unit: the canvas is scaled with the camera (ScreenFit).
constexpr float kCanvasPerUnit = 1920.0f / (2 * kCameraSize);

// Works byte by byte on its own copy of the text. The cast to unsigned char is needed because
// std::toupper is undefined for negative values, which a plain char can hold.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Makes a caption and, below it, the value label, and returns the value label alone. The value
// starts empty for the controller to fill. The caption spans y 795 to 865 and the value 680 to
// 790, so the two do not touch.
ui::Text* AddCounter(Transform* canvas, const std::string& name, const std::string& caption,
                     float x) {
    ui::AddLabel(canvas, name + "Caption", ui::Layout::Centre({360, 70}, {x, 830}), caption, 44,
                 look::kTextDim);
    return ui::AddLabel(canvas, name, ui::Layout::Centre({360, 110}, {x, 735}), "", 96,
                        look::kText);
}

// Returns the banner hidden; its text is a child, so it shows and hides with the panel.
GameObject* AddBanner(Transform* canvas, const std::string& name, const std::string& text,
                      Color color) {
    // Centred on the board's middle: (2.58 - 2.28) * 200 = 60 canvas units above the canvas
    // centre, the same height at which the difficulty pop-up is placed.
    GameObject* banner = ui::AddPanel(
        canvas, name, ui::Layout::Centre({960, 240}, {0, (kLeftTop.y - 2.28f) * kCanvasPerUnit}),
        color);
    ui::AddLabel(banner->transform(), "Text", ui::Layout::Stretch(), text, 110, look::kText);
    banner->SetActive(false);
    return banner;
}

// The pop-up that ends a difficulty, with the next difficulty and home. Its title is the
// controller's to set; the buttons reach the controller by its object's name.
GameObject* AddDifficultyDone(Engine& engine, Transform* canvas, ui::Text*& title,
                              GameObject*& next) {
    GameObject* panel =
        puzzle::AddPuzzlePopUp(engine, canvas, "DifficultyDone", {900, 820}, {0, 60});
    Transform* body = panel->transform();
    title = ui::AddLabel(body, "Title", ui::Layout::Centre({840, 140}, {0, 290}), "", 96,
                         look::kAccent);
    ui::AddLabel(body, "Subtitle", ui::Layout::Centre({840, 80}, {0, 185}), "Every level solved",
                 52, look::kTextDim);
    // The inner callback copies the method pointer, since it runs at a tap, long after this helper
    // has returned.
    const auto choice = [&](const std::string& name, const std::string& label, float y,
                            void (GameController::*action)()) {
        return puzzle::AddPopUpButton(body, name, label, {0, y}, [action] {
            // Looked up at the tap because the controller does not exist yet while the pop-up is
            // built. With no controller the tap does nothing.
            if (GameController* controller = GameController::GameControllerObj())
                (controller->*action)();
        });
    };
    // This button is handed back for the controller to hold; the home button's result is dropped,
    // as its callback is all it needs.
    next = choice("NextDifficulty", "NEXT DIFFICULTY", 10, &GameController::OnNextDifficulty);
    choice("Home", "HOME", -230, &GameController::OnHome);
    return panel;
}

void BuildSlidora(Engine& engine) {
    puzzle::RegisterPuzzleLook(engine);

    Camera* camera = CreateMainCamera(engine, kCameraSize, look::kBackground);

    const float cell = kBoxSize / 100;
    GameObject* board = engine.CreateObject("Board");
    // Moves from the grid's corner to its middle, three cells right and three down: x = -2.28 +
    // 2.28 = 0 and y = 2.58 - 2.28 = 0.30.
    board->transform()->SetPosition({kLeftTop.x + 3 * cell, kLeftTop.y - 3 * cell, 1});
    // Makes one local unit of the board sprite equal to one cell.
    board->transform()->SetLocalScale({cell, cell, 1});
    auto* boardSprite = board->AddComponent<SpriteRenderer>();
    boardSprite->sprite = sprites::kBoard;
    // Keeps the board beneath sprites of a higher order, such as the hint arrow at 5.
    boardSprite->sortingOrder = -5;

    // Two rows of three share the columns -1.6, 0 and 1.6. The board ends at y = 2.58 - 6 * 0.76 =
    // -1.98, so both rows lie below it.
    GameObject* previous =
        puzzle::AddPuzzleButton(engine, "Previous", {-1.6f, -2.75f, 0}, 1.0f, false, "arrow_left");
    GameObject* reload =
        puzzle::AddPuzzleButton(engine, "Reload", {0, -2.75f, 0}, 1.0f, false, "reload");
    GameObject* next =
        puzzle::AddPuzzleButton(engine, "Next", {1.6f, -2.75f, 0}, 1.0f, false, "arrow_right");
    GameObject* home =
        puzzle::AddPuzzleButton(engine, "Home", {-1.6f, -3.9f, 0}, 1.0f, false, "home");
    GameObject* hint = puzzle::AddPuzzleButton(engine, "Hint", {0, -3.9f, 0}, 1.0f, false, "bulb");
    GameObject* undo =
        puzzle::AddPuzzleButton(engine, "Undo", {1.6f, -3.9f, 0}, 1.0f, false, "undo");

    GameObject* canvasObject = ui::CreateCanvas(engine, "Canvas");
    // Keeps 200 canvas units to a scene unit when a narrow screen shows more height; without it
    // the banners would drift off the board's middle.
    ui::ScreenFit::Attach(camera, canvasObject);
    Transform* canvas = canvasObject->transform();
    ui::Text* levelText = AddCounter(canvas, "Level", "LEVEL", -330);
    ui::Text* movesText = AddCounter(canvas, "Moves", "MOVES", 330);
    // Reads the static difficulty once, while the scene is built. The label is not given to the
    // controller, so a change of difficulty shows here when the scene is built again.
    ui::AddLabel(canvas, "Difficulty", ui::Layout::Centre({360, 90}, {0, 780}),
                 Upper(puzzle::DifficultyName(GameController::currDifficulty)), 60, look::kAccent);
    GameObject* levelClear = AddBanner(canvas, "LevelClear", "LEVEL CLEAR", look::kBanner);
    GameObject* solving = AddBanner(canvas, "Solving", "SOLVING...", look::kPanel);
    ui::Text* doneTitle = nullptr;
    GameObject* nextDifficulty = nullptr;
    GameObject* difficultyDone = AddDifficultyDone(engine, canvas, doneTitle, nextDifficulty);

    GameObject* controllerObject = engine.CreateObject("GameController");
    GameObject* arrow = engine.CreateObject("HintArrow", controllerObject->transform());
    auto* arrowSprite = arrow->AddComponent<SpriteRenderer>();
    arrowSprite->sprite = sprites::kArrow;
    // Smaller than a 0.76 cell, so the arrow fits inside one.
    arrowSprite->size = {0.55f, 0.55f};
    arrowSprite->sortingOrder = 5;

    // The scene settings are in place before the controller wakes.
    controllerObject->AddComponent<GameController>([&](GameController& controller) {
        controller.PlayerSprite = sprites::kPlayer;
        controller.PlayerMarkSprite = sprites::kPlayerMark;
        controller.Hori2Sprite = sprites::kHori2;
        controller.Hori3Sprite = sprites::kHori3;
        controller.Vert2Sprite = sprites::kVert2;
        controller.Vert3Sprite = sprites::kVert3;
        controller.HintSprite = sprites::kHint;
        // The two settings use different scales: 76 for the cell, but scene units for the corner.
        controller.boxSize = kBoxSize;
        controller.LeftTopPos = kLeftTop;
        controller.HintArrow = arrow;
        controller.previousbtn = previous;
        controller.Nextbtn = next;
        controller.Homebtn = home;
        controller.reloadbtn = reload;
        controller.hintbtn = hint;
        controller.undobtn = undo;
        controller.currLevelText = levelText;
        controller.CurrMovelbl = movesText;
        controller.LevelClearobj = levelClear;
        controller.Solvingobj = solving;
        controller.DifficultyDoneobj = difficultyDone;
        controller.DifficultyDoneText = doneTitle;
        controller.NextDifficultybtn = nextDifficulty;
    });
}

}  // namespace

void RegisterSlidoraScene(Engine& engine) {
    engine.RegisterScene("Slidora", kSlidoraBuildIndex, BuildSlidora);
}

}  // namespace pf
