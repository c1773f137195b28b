#pragma once

namespace pf {

class Engine;

// Registers every scene of the app with its build index, and the templates they use.
void RegisterScenes(Engine& engine);

}  // namespace pf
