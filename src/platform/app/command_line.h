#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/simulated_ad_sdk.h"
#include "platform/app/application.h"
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
    // The window app without --seed draws from a clock seed (logged, so a game can be replayed).
    bool seedFromClock = false;
    // --reachability: the network's answer, whatever the desktop says. Without it the window
    // asks the desktop and a headless run answers "lan".
    std::optional<NetworkReachability> reachability;
    // --ads and --ad-seconds: the simulated advertisements' fill and play time, over the
    // settings file's values.
    std::optional<adsdk::AdFill> adFill;
    std::optional<int> adSeconds;
};

// What the desktop decides when the command line does not: only the window app asks for it, so
// headless runs stay the same from one machine to the next.
struct LaunchDefaults {
    uint32_t clockSeed = 1;
    std::string desktopLanguage = "English";  // a system-language name
};

// Defaults of this machine now: a seed from the clock, the desktop's language.
LaunchDefaults DesktopLaunchDefaults();

struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    std::string error;  // set when options is empty
};

// Parses the app's options (see --help). Defaults: the user's data folder for the stored
// settings, the real clock, 1080 x 1920 at 60 frames per second; the seed is 1 and the system
// language English headless, `defaults` decide them in the window.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const LaunchDefaults& defaults = {});
std::string UsageText();
// $XDG_DATA_HOME/pebblefort when that is an absolute path, else ~/.local/share/pebblefort.
std::string UserDataFolder();
// $HOME when it is an absolute path, else the account's home folder from the user database (the
// working folder if it has none).
std::string HomeFolder();
// Parses "WxH" with both sides 1 to 16384.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);

}  // namespace pf
