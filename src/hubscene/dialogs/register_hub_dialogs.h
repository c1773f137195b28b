#pragma once

namespace pf {
class Engine;
}

namespace pf::hub {

// The hub's shared dialogs: confirmation ("Prefabs/confirm", "Prefabs/confirm02"), pause
// ("Prefabs/pause"), settings ("Prefabs/setting", "Prefabs/setting_language"), level-up
// ("Prefabs/LevelUp"), the second chance ("Prefabs/finish"), mini-game 1's video offer
// ("Prefabs/G1Dialog") and the log panel ("Prefabs/log"). It also makes the second chance's
// video pay through the advertising manager. Call before the placeholder templates.
void RegisterHubDialogs(Engine& engine);

}  // namespace pf::hub
