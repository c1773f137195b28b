#pragma once

namespace pf {

class Engine;

// "Splash", build index 1: two logos fade in while "MainScene" loads in the background; the
// main scene takes over once the first logo has faded in and the load is done.
void RegisterSplashScene(Engine& engine);

}  // namespace pf
