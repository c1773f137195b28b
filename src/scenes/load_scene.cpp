/*
 * Builds the loading screen in code: a full-screen panel with a logo, a title, a progress bar and
 * an empty caption, in the merge game's colours. The bar and the caption go to a
 * LoadingSceneManager component, made last; the builder itself neither fills nor moves them.
 */
#include "scenes/load_scene.h"

#include "merge/look/merge_look.h"
#include "merge/screens/loading_scene_manager.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf {
namespace {

void BuildLoadScene(Engine& engine) {
    merge::RegisterMergeLook(engine);
    CreateMainCamera(engine, 5, merge::look::kBackground);

    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    GameObject* panel = ui::AddPanel(canvas->transform(), "Loading", ui::Layout::Stretch(),
                                     merge::look::kBackground);
    ui::AddImage(panel->transform(), "Logo", ui::Layout::Centre({520, 280}, {0, 560}),
                 merge::sprites::kLogo);
    ui::AddLabel(panel->transform(), "Title", ui::Layout::Centre({900, 200}, {0, 300}),
                 "Pebble Dice", 96, merge::look::kText);
    ui::Image* track =
        ui::AddImage(panel->transform(), "Track", ui::Layout::Centre({800, 60}, {0, -200}),
                     "rounded_rect", merge::look::kPanelDark);
    // Sliced keeps the rounded corners unstretched on the 800 by 60 track. The bar is its child
    // with an inset of 12, which leaves 776 by 36.
    track->type = ui::Image::Type::Sliced;
    // A plain bar: a filled picture shows its left part unstretched.
    ui::Image* bar = ui::AddImage(track->transform(), "Bar", ui::Layout::Stretch(12), "white",
                                  merge::look::kAccent);
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->fillOrigin = ui::Image::kOriginLeft;
    ui::Text* label =
        ui::AddLabel(panel->transform(), "LoadingText", ui::Layout::Centre({800, 100}, {0, -320}),
                     "", 48, merge::look::kText);

    GameObject* managerObject = engine.CreateObject("LoadingSceneManager");
    auto* manager = managerObject->AddComponent<merge::LoadingSceneManager>();
    // Both references are set after AddComponent returns, so code that runs while the component is
    // being added cannot use them yet.
    manager->LoadingProgressBar = bar;
    manager->LoadingText = label;
}

}  // namespace

void RegisterLoadScene(Engine& engine) {
    engine.RegisterScene("LoadScene", 4, BuildLoadScene);
}

}  // namespace pf
