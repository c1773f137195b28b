#include "platform/app/command_line.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/parse_int.h"

namespace pf {

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') return (std::filesystem::path(xdg) / "pebblefort").string();
    const char* home = std::getenv("HOME");
    const std::string base = home != nullptr && *home != '\0' ? home : ".";
    return (std::filesystem::path(base) / ".local" / "share" / "pebblefort").string();
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = ParseInt(text.substr(0, x), 1, 16384);
    auto h = ParseInt(text.substr(x + 1), 1, 16384);
    if (!w || !h) return std::nullopt;
    return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

std::string UsageText() {
    return "usage: pebblefort [--headless] [options]\n"
           "       pebblefort solve [--levels]\n"
           "       pebblefort tables\n"
           "options:\n"
           "  --scene NAME | --scene-index N   scene to start in (default: build index 0)\n"
           "  --seed N                         seed of the random source (default 1)\n"
           "  --now YYYY-MM-DDTHH:MM:SS        start the wall clock here (virtual clock)\n"
           "  --prefs PATH                     stored-settings database (:memory: for none)\n"
           "  --data DIR                       persistent data folder\n"
           "  --screen WxH                     screen size (default 1080x1920)\n"
           "  --window WxH                     window size (default 540x960)\n"
           "  --fps N                          frames per second (default 60)\n"
           "  --settings FILE                  the app's settings file\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    std::optional<std::string> prefs, data;
    auto fail = [](std::string error) { return ParsedCommandLine{std::nullopt, std::move(error)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return fail("");
        if (arg.rfind("--", 0) != 0) return fail("unexpected argument '" + arg + "'");
        if (i + 1 >= args.size()) return fail(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--scene") {
            o.sceneName = value;
        } else if (arg == "--scene-index") {
            auto n = ParseInt(value, 0, 1000);
            if (!n) return fail("--scene-index needs a number from 0 to 1000");
            o.sceneIndex = static_cast<int>(*n);
        } else if (arg == "--seed") {
            auto n = ParseInt(value, 0, 4294967295LL);
            if (!n) return fail("--seed needs a number from 0 to 4294967295");
            o.engine.seed = static_cast<uint32_t>(*n);
        } else if (arg == "--now") {
            auto when = DateTime::Parse(value);
            if (!when) return fail("--now needs a date and time like 2026-12-22T10:00:00");
            o.engine.now = *when;
        } else if (arg == "--prefs") {
            prefs = value;
        } else if (arg == "--data") {
            data = value;
        } else if (arg == "--screen") {
            auto size = ParseSize(value);
            if (!size) return fail("--screen needs WxH, for example 1080x1920");
            o.engine.screenWidth = size->first;
            o.engine.screenHeight = size->second;
        } else if (arg == "--window") {
            auto size = ParseSize(value);
            if (!size) return fail("--window needs WxH, for example 540x960");
            o.desktop.windowWidth = size->first;
            o.desktop.windowHeight = size->second;
        } else if (arg == "--fps") {
            auto n = ParseInt(value, 1, 1000);
            if (!n) return fail("--fps needs a number from 1 to 1000");
            o.engine.targetFrameRate = static_cast<int>(*n);
        } else if (arg == "--settings") {
            o.settingsFile = value;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    const std::filesystem::path folder = UserDataFolder();
    o.engine.prefsPath = prefs.value_or((folder / "prefs.db").string());
    if (data) {
        o.engine.dataPath = *data;
    } else if (prefs && *prefs == ":memory:") {
        o.engine.dataPath.clear();  // a throw-away run gets a throw-away folder
    } else {
        const std::filesystem::path beside = std::filesystem::path(o.engine.prefsPath).parent_path();
        o.engine.dataPath = ((beside.empty() ? std::filesystem::path(".") : beside) / "data").string();
    }
    return {o, ""};
}

}  // namespace pf
