// The app's settings file and the HTTP limits it sets.
#include "platform/app/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/net/http_system.h"

namespace pf {
namespace {

// Order matters here: a good file is loaded first, then each bad one, and the values read at the
// end must still be those of the good file.
TEST(AppSettingsFile, MissingOrInvalidFilesLogOneErrorAndKeepTheDefaults) {
    Engine engine;
    AppSettings& settings = engine.GetSystem<AppSettings>();
    const auto path = std::filesystem::path(engine.persistentDataPath()) / "s.json";
    std::ofstream(path) << R"({"a":{"b":"text","n":5,"f":true},"top":-3})";
    ASSERT_TRUE(settings.Load(path.string()));
    // Broken syntax, valid JSON whose root is not an object, and an empty file. Each overwrites
    // the good file on disk, so the values read later can only come from memory.
    for (const char* text : {"{not json", "[1,2]", ""}) {
        SCOPED_TRACE(text);
        std::ofstream(path) << text;
        // A new capture for each pass, so the count covers this one load.
        LogCapture log;
        EXPECT_FALSE(settings.Load(path.string()));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    LogCapture log;
    EXPECT_FALSE(settings.Load(path.string() + ".absent"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The good file stays in force.
    EXPECT_EQ(settings.GetString("a.b", "x"), "text");
    EXPECT_EQ(settings.GetInt("a.n", 0), 5);
    EXPECT_TRUE(settings.GetBool("a.f", false));
    EXPECT_EQ(settings.GetInt("top", 0), -3);
    // Absent or mistyped values give the built-in default.
    EXPECT_EQ(settings.GetString("a.n", "x"), "x");
    EXPECT_EQ(settings.GetInt("a.b", 9), 9);
    // The path goes on below "a.b", which is a text and has no members, so the default is given.
    EXPECT_EQ(settings.GetString("a.b.c", "x"), "x");
    EXPECT_EQ(settings.GetString("", "x"), "x");
    EXPECT_EQ(settings.GetInt("missing.key", 4), 4);
}

// Uses the real shipped file first, then replaces it with a small text to test the limits one by
// one.
TEST(AppSettingsFile, ShippedFileLoadsAndSetsTheHttpLimits) {
    Engine engine;
    AppSettings& settings = engine.GetSystem<AppSettings>();
    ASSERT_TRUE(settings.Load(AppSettings::DefaultPath(engine)));
    EXPECT_FALSE(settings.GetString("crosspromo.settingsServer", "").empty());
    EXPECT_FALSE(settings.GetString("merge.url", "").empty());

    // Each member tries one rule: 250 is taken as it is, a negative time falls back to the
    // default, 0 redirects is a valid choice and not "unset", and the absent picture limit keeps
    // its default.
    ASSERT_TRUE(settings.LoadText(
        R"({"net":{"connectTimeoutMs":250,"totalTimeoutMs":-5,"maxRedirects":0,"maxTextBytes":64}})",
        "test"));
    const net::HttpLimits limits = net::HttpSystem::LimitsFrom(settings);
    EXPECT_EQ(limits.connect_timeout.count(), 250);
    EXPECT_EQ(limits.total_timeout, net::HttpLimits{}.total_timeout);
    EXPECT_EQ(limits.max_redirects, 0);
    EXPECT_EQ(limits.max_text_bytes, 64u);
    EXPECT_EQ(limits.max_picture_bytes, net::HttpLimits{}.max_picture_bytes);
    // Nothing in this test hands the limits to the client, so this checks that the engine's own
    // client follows the loaded settings.
    EXPECT_EQ(engine.GetSystem<net::HttpSystem>().client().Limits().connect_timeout.count(), 250);
}

}  // namespace
}  // namespace pf
