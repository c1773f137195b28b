/*
 * Gathers the scenes' register functions into one call, so a new scene joins the app by a header
 * here and a call below.
 */
#include "scenes/scene_list.h"

#include "scenes/demo_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/launcher_scene.h"
#include "scenes/load_scene.h"
#include "scenes/main_scene.h"
#include "scenes/merge_scene.h"
#include "scenes/puzzle_home_scene.h"
#include "scenes/slidora_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/start_scene.h"
#include "scenes/test_menu_scene.h"

namespace pf {

void RegisterScenes(Engine& engine) {
    RegisterDemoScene(engine);
    RegisterGalleryScene(engine);
    // Start is the third call yet has build index 0: the index comes from the scene's own register
    // function, not from its place in this list.
    RegisterStartScene(engine);
    RegisterSplashScene(engine);
    RegisterMainScene(engine);
    RegisterLauncherScene(engine);
    RegisterTestMenuScene(engine);
    RegisterMergeScene(engine);
    RegisterLoadScene(engine);
    RegisterSlidoraScene(engine);
    RegisterPuzzleHomeScene(engine);
}

}  // namespace pf
