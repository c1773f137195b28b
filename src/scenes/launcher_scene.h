#pragma once

namespace pf {

class Engine;

// "Launcher", a developer's scene: a plain launcher to the merge-dice game, the puzzle's home
// screen, the gallery and the advertising test screen, with a row of advertising doors. It
// fetches the remote settings and starts advertising as the start scene does, so it works when
// the app starts in it.
void RegisterLauncherScene(Engine& engine);

}  // namespace pf
