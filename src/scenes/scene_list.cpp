#include "scenes/scene_list.h"

#include "scenes/demo_scene.h"

namespace pf {

void RegisterScenes(Engine& engine) { RegisterDemoScene(engine); }

}  // namespace pf
