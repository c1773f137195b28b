#pragma once

namespace pf {

class Engine;

// "Start", build index 0: fetches the remote settings row and the games list, and offers a
// plain launcher to the merge-dice game, the puzzle's home screen and the gallery.
void RegisterStartScene(Engine& engine);

}  // namespace pf
