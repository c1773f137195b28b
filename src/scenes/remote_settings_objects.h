#pragma once

namespace pf {

class Engine;

// The remote settings row and the games list of the settings file's server, both kept across
// scene loads (a second one goes at once), with the maker's links of the settings file for a
// run that has none yet.
void AddRemoteSettingsObjects(Engine& engine);

}  // namespace pf
