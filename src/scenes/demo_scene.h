#pragma once

namespace pf {

class Engine;

// "Demo": a bouncing ball and a button, enough to exercise the engine and its controls.
void RegisterDemoScene(Engine& engine);

}  // namespace pf
