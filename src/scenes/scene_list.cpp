#include "scenes/scene_list.h"

#include "scenes/demo_scene.h"
#include "scenes/start_scene.h"

namespace pf {

void RegisterScenes(Engine& engine) {
    RegisterDemoScene(engine);
    RegisterStartScene(engine);
}

}  // namespace pf
