#include "scenes/scene_list.h"

#include "scenes/demo_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/load_scene.h"
#include "scenes/merge_scene.h"
#include "scenes/puzzle_home_scene.h"
#include "scenes/slidora_scene.h"
#include "scenes/start_scene.h"

namespace pf {

void RegisterScenes(Engine& engine) {
    RegisterDemoScene(engine);
    RegisterGalleryScene(engine);
    RegisterStartScene(engine);
    RegisterMergeScene(engine);
    RegisterLoadScene(engine);
    RegisterSlidoraScene(engine);
    RegisterPuzzleHomeScene(engine);
}

}  // namespace pf
