#pragma once

namespace pf {

class Engine;

// "LoadScene" (build index 4): the loading screen that leads to the merge game.
void RegisterLoadScene(Engine& engine);

}  // namespace pf
