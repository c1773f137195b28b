#pragma once

namespace pf {

class Engine;

// "MainScene", build index 2, until the hub's own scene takes its place: the hub's bootstrap
// (design tables and profile), the diamond balance, and the welcome bonus paid at its start.
// A video button worth 100 diamonds, and a developer's way back to the launcher.
void RegisterMainScene(Engine& engine);

}  // namespace pf
