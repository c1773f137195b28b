/*
 * Checks the path arithmetic between an executable, its install prefix and the full app, without
 * creating any files. InstallPrefixOf climbs from an executable to the prefix, and
 * FullAppCandidates goes from the front to the ordered places to look in.
 */
#include "platform/app/install_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace pf {
namespace {

namespace fs = std::filesystem;

TEST(InstallLayout, ThePrefixOfTheFrontAndOfTheFullApp) {
    // The private folder is stripped whole: /opt/pf/lib/pebblefort/pebblefort-app loses three
    // parts, while /usr/pebblefort/pebblefort-app has no lib and loses two.
    const struct {
        fs::path executable, prefix;
    } cases[] = {
        {"/usr/bin/pebblefort", "/usr"},
        {"/usr/lib/pebblefort/pebblefort-app", "/usr"},
        {"/opt/pf/lib/pebblefort/pebblefort-app", "/opt/pf"},
        {"/opt/pf/bin/./pebblefort", "/opt/pf"},
        // Only the whole private folder counts.
        {"/usr/pebblefort/pebblefort-app", "/usr"},
        {"/usr/xlib/pebblefort/pebblefort-app", "/usr/xlib"},
        {"/lib/pebblefort/pebblefort-app", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstallPrefixOf(c.executable), c.prefix) << c.executable;
    }
}

TEST(InstallLayout, TheFullAppIsLookedForUnderThePrefixThenBesideTheFront) {
    EXPECT_EQ(
        FullAppCandidates("/usr/bin/pebblefort"),
        (std::vector<fs::path>{"/usr/lib/pebblefort/pebblefort-app", "/usr/bin/pebblefort-app"}));
    // The front's folder need not be called bin: /work/build/release still gives the prefix
    // /work/build.
    EXPECT_EQ(FullAppCandidates("/work/build/release/pebblefort"),
              (std::vector<fs::path>{"/work/build/lib/pebblefort/pebblefort-app",
                                     "/work/build/release/pebblefort-app"}));
    // Never the working folder or $PATH.
    EXPECT_TRUE(FullAppCandidates("pebblefort").empty());
    EXPECT_TRUE(FullAppCandidates("bin/pebblefort").empty());
    EXPECT_TRUE(FullAppCandidates("").empty());
}

}  // namespace
}  // namespace pf
