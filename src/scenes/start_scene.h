#pragma once

namespace pf {

class Engine;

// "Start", build index 0: the app's start. Behind a splash cover it fetches the remote settings
// and the games list, starts advertising once they allow it, counts the start and runs the
// start-up advertisements; then the welcome or welcome-back pop-up leads to the logo scene.
void RegisterStartScene(Engine& engine);

}  // namespace pf
