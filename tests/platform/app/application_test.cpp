/*
 * Checks the points where outside input reaches the app: links to open, asset names, files on
 * disk, the settings file and command-line arguments. Most tests run a table of inputs against
 * expected results, mixing accepted rows with near misses, and then look at side effects such as
 * log counts or the list of opened links. The file tests build real folders, symlinks and FIFOs
 * under a temporary or data folder, since the outcome depends on what actually stands at a path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/app_settings.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/app/resources.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf {
namespace {

TEST(LinkOpener, OnlyWebMailAndStoreLinksOpen) {
    Engine engine;
    LogCapture log;
    // The refused rows fail for different reasons: a scheme that is not allowed, a space or line
    // break after an allowed scheme, no scheme at all, or a scheme with nothing behind it.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/app", true},
        {"http://example.org", true},
        {"mailto:team@example.org?subject=Hi", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n; rm -rf /", false},
        {"$(reboot)", false},
        {"https:", false},
        {"", false},
    };
    // Tallied from the table, so the expected number of warnings follows when rows are added; the
    // opened count below is a literal and must be updated by hand.
    int refused = 0;
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(Application::OpenURL(url), allowed) << url;
        refused += allowed ? 0 : 1;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), refused);
    EXPECT_EQ(engine.GetSystem<LinkOpener>().opened().size(), 5u);
}

// A file opens only when it is a regular file of the app's data folder: the picture a share
// hands to the desktop's opener, and nothing a link or a crafted path could lead to.
TEST(LinkOpener, FilesOpenOnlyFromTheDataFolder) {
    namespace fs = std::filesystem;
    Engine engine;
    LogCapture log;
    const fs::path data = engine.persistentDataPath();
    fs::create_directories(data / "sub");
    std::ofstream(data / "shot.png") << "png";
    std::ofstream(data / "sub" / "inner.png") << "png";
    const fs::path outside = fs::temp_directory_path() / "pf-link-outside.png";
    std::ofstream(outside) << "png";
    // Both links lie inside the data folder but lead out of it, so comparing the text of the path
    // alone would not be enough to refuse them.
    fs::create_symlink(outside, data / "link.png");
    fs::create_directory_symlink(fs::temp_directory_path(), data / "tmp");
    // Asserted because without the FIFO the "pipe" row would be refused merely as a missing file
    // and prove nothing about file types.
    ASSERT_EQ(mkfifo((data / "pipe").c_str(), 0600), 0);
    const std::string d = data.string();
    const std::pair<std::string, bool> cases[] = {
        {"file://" + d + "/shot.png", true},
        {"file://" + d + "/sub/inner.png", true},
        {"file://" + d + "/sub/../shot.png", true},
        {"file://" + d + "/missing.png", false},
        {"file://" + d + "/sub", false},
        {"file://" + d + "/pipe", false},
        {"file://" + d + "/link.png", false},
        {"file://" + d + "/tmp/pf-link-outside.png", false},
        {"file://" + d + "/../" + data.filename().string() + "x/shot.png", false},
        {"file://" + d + "/sub/../../pf-link-outside.png", false},
        {"file://" + outside.string(), false},
        {"file://" + d + "/shot.png\nx", false},
        {"file:" + d + "/shot.png", false},
        {"FILE://" + d + "/shot.png", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(Application::OpenURL(url), allowed) << url;
    }
    EXPECT_EQ(engine.GetSystem<LinkOpener>().opened().size(), 3u);
    // Lives in the shared temporary folder rather than in the engine's data folder, so it is
    // removed by hand.
    fs::remove(outside);
}

TEST(Resources, TextByPathWithExtensionsAndMissingAsNone) {
    const auto root = std::filesystem::temp_directory_path() / "pf-resources-test";
    std::filesystem::create_directories(root / "Config");
    std::ofstream(root / "Config" / "Player.json") << "[1]";
    // Stands beside the assets folder, one level above what lookups may reach.
    std::ofstream(root / "secret.txt") << "x";
    EngineConfig config;
    // Must be set before the engine is constructed from this config.
    config.assetsPath = (root / "Config").string();
    Engine engine(config);
    // The name carries no extension, yet finds Player.json.
    EXPECT_EQ(Resources::LoadText("Player"), "[1]");
    EXPECT_FALSE(Resources::LoadText("Missing"));
    EXPECT_FALSE(Resources::LoadText("../secret")) << "paths never leave the assets folder";
    EXPECT_FALSE(Resources::LoadText("/etc/hostname"));
    std::filesystem::remove_all(root);
}

// The one reader of files the app did not write itself: a regular file of at most the cap, and
// nothing else, without waiting on a FIFO or reading a device without end.
TEST(Resources, OnlyRegularFilesUpToTheCapAreRead) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto root =
        std::filesystem::temp_directory_path() / ("pf-regular-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "folder");
    // Ten bytes exactly meet the cap of 10 passed below and are read whole; eleven exceed it by
    // one and are refused rather than cut short.
    std::ofstream(root / "ten") << "0123456789";
    std::ofstream(root / "eleven") << "0123456789A";
    std::ofstream(root / "empty");
    std::filesystem::create_symlink(root / "ten", root / "link-to-ten");
    std::filesystem::create_symlink("/dev/zero", root / "zero");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    // Symlinks are followed and the target decides: the link to "ten" is read, the one to the
    // endless device is not. An empty file yields an empty string, which differs from nullopt, the
    // sign of failure.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"ten", "0123456789"},    {"link-to-ten", "0123456789"}, {"empty", ""},
        {"eleven", std::nullopt}, {"zero", std::nullopt},        {"fifo", std::nullopt},
        {"folder", std::nullopt}, {"missing", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        // Fresh for each row, so a message from an earlier failure cannot satisfy the check that
        // an error is set exactly when no value is returned.
        std::string error;
        EXPECT_EQ(ReadRegularFile((root / name).string(), 10, &error), expected) << name;
        EXPECT_EQ(error.empty(), expected.has_value()) << name << ": " << error;
    }
    EXPECT_FALSE(ReadRegularFile("/dev/zero", 1 << 20).has_value());
    std::filesystem::remove_all(root);
}

// The settings file goes through the same reader: whatever stands at its path, the app starts
// on its built-in settings with one error line.
TEST(AppSettingsFile, AnythingButASmallRegularFileLeavesTheBuiltInSettings) {
    const auto root =
        std::filesystem::temp_directory_path() / ("pf-settings-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "folder");
    std::filesystem::create_symlink("/dev/zero", root / "zero");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    // The padding alone is as long as the limit, and the JSON around it adds ten bytes. The
    // content is well formed, so only its size can cause the refusal.
    std::ofstream(root / "huge") << R"({"pad":")" << std::string(AppSettings::kMaxFileBytes, 'x')
                                 << R"("})";
    std::ofstream(root / "good") << R"({"app":{"packageName":"com.example.fort"}})";
    Engine engine;
    AppSettings& settings = engine.GetSystem<AppSettings>();
    for (const char* name : {"zero", "fifo", "folder", "huge"}) {
        // A new capture per file makes the expected count one error for each load instead of a
        // running total.
        LogCapture log;
        EXPECT_FALSE(settings.Load((root / name).string())) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
        EXPECT_EQ(settings.GetString("app.packageName", "built-in"), "built-in") << name;
    }
    // Uses the same settings object after four failed loads, so a failure must leave it able to
    // load again.
    EXPECT_TRUE(settings.Load((root / "good").string()));
    EXPECT_EQ(settings.GetString("app.packageName", "built-in"), "com.example.fort");
    std::filesystem::remove_all(root);
}

TEST(CommandLine, OptionsAndTheirErrors) {
    auto ok = ParseCommandLine({"--headless", "--scene", "Game", "--seed", "42", "--now",
                                "2026-12-22T10:00:00", "--prefs", ":memory:", "--screen",
                                "720x1280", "--fps", "30", "--window", "360x640", "--ads", "flaky",
                                "--ad-seconds", "0"});
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->sceneName, "Game");
    EXPECT_EQ(ok.options->engine.seed, 42u);
    EXPECT_EQ(ok.options->engine.now->ToIsoString(), "2026-12-22T10:00:00");
    EXPECT_EQ(ok.options->engine.screenWidth, 720);
    EXPECT_EQ(ok.options->engine.targetFrameRate, 30);
    EXPECT_EQ(ok.options->desktop.windowHeight, 640);
    EXPECT_EQ(ok.options->adFill, adsdk::AdFill::Flaky);
    EXPECT_EQ(ok.options->adSeconds, 0);
    const auto plain = ParseCommandLine({"--headless"});
    EXPECT_FALSE(plain.options->adFill) << "the settings file decides";
    EXPECT_FALSE(plain.options->adSeconds);
    // 3600 is the largest accepted value, with 3601 refused below; likewise 0 passes above and -1
    // is refused.
    EXPECT_EQ(ParseCommandLine({"--ads", "nofill", "--ad-seconds", "3600"}).options->adSeconds,
              3600);
    EXPECT_TRUE(ok.options->engine.dataPath.empty())
        << "a throw-away store gets a throw-away folder";
    // Covers a missing value, malformed or out-of-range numbers, an unknown option and a stray
    // word. "Fill" fails although "nofill" and "flaky" are accepted. Each row needs at least one
    // argument, because the failure messages read args[0].
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "x"},
        {"--screen", "10x"},
        {"--fps", "0"},
        {"--now", "today"},
        {"--frobnicate", "1"},
        {"stray"},
        {"--scene-index", "-1"},
        {"--ads", "some"},
        {"--ads", "Fill"},
        {"--ad-seconds", "3601"},
        {"--ad-seconds", "-1"},
        {"--ad-seconds", "1.5"},
        {"--ad-seconds"},
    };
    for (const auto& args : bad) {
        auto parsed = ParseCommandLine(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_FALSE(parsed.error.empty()) << args[0];
    }
}

TEST(CommandLine, TheWindowSeedsFromTheClockAndASeedOrHeadlessRunReplays) {
    LaunchDefaults desktop;
    // A fixed number stands in for the clock, so the expected seeds can be written into the table.
    desktop.clockSeed = 987654321u;
    struct Case {
        std::vector<std::string> args;
        uint32_t seed;
        bool fromClock;
    };
    // The clock seed applies only when neither "--seed" nor "--headless" is given. An explicit 1
    // equals the headless default, so the flag has to record where the seed came from, not its
    // value. The last row shows that 0 is a real seed and overrides the headless default instead
    // of counting as unset.
    const Case cases[] = {
        {{}, 987654321u, true},       {{"--scene", "Game"}, 987654321u, true},
        {{"--seed", "7"}, 7u, false}, {{"--seed", "1"}, 1u, false},
        {{"--headless"}, 1u, false},  {{"--headless", "--seed", "0"}, 0u, false},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.args, desktop);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->engine.seed, c.seed) << ::testing::PrintToString(c.args);
        EXPECT_EQ(parsed.options->seedFromClock, c.fromClock) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace pf
