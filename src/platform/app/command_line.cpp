/*
 * Turns the argument list into filled launch options or an error text, and works out the folders
 * and defaults used where the user gave nothing. ParseCommandLine walks the arguments once, checks
 * each value as it meets it and stops at the first bad one. The choices that depend on several
 * options together (seed, language, settings database, data folder) wait until the walk is over,
 * so the order of the options does not matter to them. The clock seed and the desktop's language
 * come in through LaunchDefaults instead of being asked for during parsing.
 */
#include "platform/app/command_line.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/app/reachability.h"
#include "platform/app/system_language.h"
#include "platform/core/parse_int.h"

namespace pf {

LaunchDefaults DesktopLaunchDefaults() {
    LaunchDefaults defaults;
    const auto ticks =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                              std::chrono::steady_clock::now().time_since_epoch().count());
    // Folds the upper half into the lower one, since the cast alone would drop the upper 32 bits:
    // ticks of 0x0000000100000005 give 5 ^ 1 = 4.
    defaults.clockSeed = static_cast<uint32_t>(ticks ^ (ticks >> 32));
    defaults.desktopLanguage = SystemLanguageFromLocales(DesktopLocales());
    return defaults;
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Testing the first character turns away an empty value as well as a relative one: "data"
    // falls through to the home folder, while "/srv/x" gives /srv/x/pebblefort.
    if (xdg != nullptr && *xdg == '/') return (std::filesystem::path(xdg) / "pebblefort").string();
    return (std::filesystem::path(HomeFolder()) / ".local" / "share" / "pebblefort").string();
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') return home;
    // Without a usable $HOME the account's own home rather than the working folder: the app may
    // be started from anywhere, its install folder included.
    std::vector<char> buffer(16384);
    // getpwuid_r puts the strings that `entry` points to into `buffer`, so pw_dir is valid only
    // while the buffer lives; returning it as a std::string copies it in time.
    passwd entry{};
    passwd* found = nullptr;
    // A zero result with a null `found` means the user id has no entry, so both are tested. A
    // buffer that is too small gives a non-zero result and ends in the fallback below.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return ".";
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    // Splits at the first lowercase x: "1080x1920" gives the texts "1080" and "1920", while
    // "1080X1920" has no separator and answers none.
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = ParseInt(text.substr(0, x), 1, 16384);
    auto h = ParseInt(text.substr(x + 1), 1, 16384);
    if (!w || !h) return std::nullopt;
    return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

// The limits and defaults quoted here are plain text, not derived from the parser, so a change to
// a range or default elsewhere has to be repeated in this string.
std::string UsageText() {
    return "usage: pebblefort [--headless] [options]\n"
           "       pebblefort solve [--levels]     shortest solutions of sliding-block boards\n"
           "       pebblefort tables [ASSETS]      check the design tables (of ASSETS/Config)\n"
           "options:\n"
           "  --headless                       no window: the JSON-lines control protocol on\n"
           "                                   standard input (docs/HEADLESS.md)\n"
           "  --scene NAME | --scene-index N   scene to start in (default: build index 0)\n"
           "  --seed N                         seed of the random source (default: 1 headless,\n"
           "                                   from the clock in the window)\n"
           "  --now YYYY-MM-DDTHH:MM:SS        start the wall clock here (virtual clock)\n"
           "  --prefs PATH                     stored-settings database (:memory: for none)\n"
           "  --data DIR                       persistent data folder\n"
           "  --assets DIR                     the assets folder (default: $PEBBLEFORT_ASSETS,\n"
           "                                   else ../share/pebblefort beside the executable,\n"
           "                                   else the one the app was built with)\n"
           "  --screen WxH                     screen size (default 1080x1920)\n"
           "  --window WxH                     window size (default 540x960)\n"
           "  --fps N                          frames per second (default 60)\n"
           "  --settings FILE                  the app's settings file (default:\n"
           "                                   settings.json of the assets folder)\n"
           "  --lang NAME                      system language, as the engine names it (English,\n"
           "                                   ChineseSimplified, Japanese, ...; default: English\n"
           "                                   headless, the desktop's language in the window)\n"
           "  --reachability none|lan|carrier  the network's reachability (default: lan headless,\n"
           "                                   the desktop's routes in the window)\n"
           "  --ads fill|nofill|flaky          how the simulated advertisements fill their\n"
           "                                   requests (default: the settings file's, fill)\n"
           "  --ad-seconds N                   seconds a full-screen advertisement plays before\n"
           "                                   it may close, 0 to 3600 (default: the settings\n"
           "                                   file's, 5)\n"
           "  --help                           this text\n"
           "environment:\n"
           "  PEBBLEFORT_ASSETS                the assets folder, for the app and `tables`\n";
}

// Success carries options and an empty error. A failure carries no options and a message, and
// --help carries neither, which is how it can be told from a mistake.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const LaunchDefaults& defaults) {
    LaunchOptions o;
    // Kept apart from the seed itself, because an explicit --seed equal to the default could not
    // be told from no --seed at all.
    bool seedGiven = false;
    std::optional<std::string> language;
    // Held back until the loop ends: the data folder's default depends on --prefs, which may come
    // after or before --data.
    std::optional<std::string> prefs, data;
    auto fail = [](std::string error) { return ParsedCommandLine{std::nullopt, std::move(error)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The flags without a value are dealt with first; whatever gets past them takes the next
        // argument as its value.
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        // Takes effect when reached, so "--fps 0 --help" still reports the bad rate, while "--help
        // --fps 0" asks for help.
        if (arg == "--help" || arg == "-h") return fail("");
        // rfind with position 0 can match only at the start, so this is a prefix test that does
        // not search the rest of the text.
        if (arg.rfind("--", 0) != 0) return fail("unexpected argument '" + arg + "'");
        if (i + 1 >= args.size()) return fail(arg + " needs a value");
        // The value is taken whatever it looks like, so "--scene --headless" names a scene
        // "--headless". When an option is repeated, the later value replaces the earlier one.
        const std::string& value = args[++i];
        if (arg == "--scene") {
            o.sceneName = value;
        } else if (arg == "--scene-index") {
            auto n = ParseInt(value, 0, 1000);
            if (!n) return fail("--scene-index needs a number from 0 to 1000");
            o.sceneIndex = static_cast<int>(*n);
        } else if (arg == "--seed") {
            // The upper bound is the largest 32-bit unsigned value, which keeps the cast below
            // from losing bits.
            auto n = ParseInt(value, 0, 4294967295LL);
            if (!n) return fail("--seed needs a number from 0 to 4294967295");
            o.engine.seed = static_cast<uint32_t>(*n);
            seedGiven = true;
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
        } else if (arg == "--lang") {
            language = CanonicalSystemLanguage(value);
            if (!language) {
                return fail(
                    "--lang needs a system language name such as English, Japanese, "
                    "Russian or ChineseSimplified, not '" +
                    value + "'");
            }
        } else if (arg == "--reachability") {
            o.reachability = ParseReachability(value);
            if (!o.reachability) return fail("--reachability needs none, lan or carrier");
            // The engine's setting knows only yes or no, so lan and carrier both become true here;
            // which of the two it was survives only in o.reachability.
            o.engine.networkReachable = *o.reachability != NetworkReachability::NotReachable;
        } else if (arg == "--ads") {
            o.adFill = adsdk::ParseAdFill(value);
            if (!o.adFill) return fail("--ads needs fill, nofill or flaky, not '" + value + "'");
        } else if (arg == "--ad-seconds") {
            auto n = ParseInt(value, 0, 3600);
            if (!n) return fail("--ad-seconds needs a whole number from 0 to 3600");
            o.adSeconds = static_cast<int>(*n);
        } else if (arg == "--assets") {
            // With an error code the check answers false for a path it cannot examine instead of
            // throwing, so that case ends in the same message.
            std::error_code ec;
            if (value.empty() || !std::filesystem::is_directory(value, ec)) {
                return fail("--assets needs an existing folder, not '" + value + "'");
            }
            o.engine.assetsPath = value;
        } else if (arg == "--settings") {
            o.settingsFile = value;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    // Decided after the loop because --headless may follow the other options. A headless run
    // without --seed keeps the seed that LaunchOptions starts with.
    if (!o.headless && !seedGiven) {
        o.engine.seed = defaults.clockSeed;
        o.seedFromClock = true;
    }
    // An explicit --lang wins in both modes. Without it, a headless run on a Japanese desktop
    // still gets English, and the window gets Japanese.
    o.engine.systemLanguage = language.value_or(o.headless ? "English" : defaults.desktopLanguage);
    const std::filesystem::path folder = UserDataFolder();
    o.engine.prefsPath = prefs.value_or((folder / "prefs.db").string());
    // An explicit --data comes first, then the in-memory database's case, then a folder beside the
    // database. `prefs` is tested here, not prefsPath, since only a given --prefs can ask for
    // :memory:.
    if (data) {
        o.engine.dataPath = *data;
    } else if (prefs && *prefs == ":memory:") {
        o.engine.dataPath.clear();  // a throw-away run gets a throw-away folder
    } else {
        // "--prefs /tmp/a/my.db" puts the data in /tmp/a/data. A bare "my.db" has an empty parent,
        // which becomes "." and gives ./data.
        const std::filesystem::path beside =
            std::filesystem::path(o.engine.prefsPath).parent_path();
        o.engine.dataPath =
            ((beside.empty() ? std::filesystem::path(".") : beside) / "data").string();
    }
    return {o, ""};
}

}  // namespace pf
