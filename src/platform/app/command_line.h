#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/desktop/desktop_backend.h"

namespace pf {

// What `pebblefort [options]` was asked to do.
struct LaunchOptions {
    bool headless = false;
    std::optional<std::string> sceneName;
    std::optional<int> sceneIndex;
    std::string settingsFile;  // empty: assets/settings.json
    EngineConfig engine;
    DesktopOptions desktop;
};

struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    std::string error;  // set when options is empty
};

// Parses the app's options (see --help). Defaults: the user's data folder for the stored
// settings, the real clock, seed 1, 1080 x 1920 at 60 frames per second.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// $XDG_DATA_HOME/pebblefort, or ~/.local/share/pebblefort.
std::string UserDataFolder();
// Parses "WxH" with both sides 1 to 16384.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);

}  // namespace pf
