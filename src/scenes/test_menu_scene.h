#pragma once

namespace pf {

class Engine;

// "TestMenu", a developer's scene: the advertising manager's test screen, with the countdown
// and rate pop-ups one tap away. The manager kept from the start serves it; started on its own
// it makes one.
void RegisterTestMenuScene(Engine& engine);

}  // namespace pf
