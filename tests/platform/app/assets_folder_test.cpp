/*
 * Pins down the order in which the assets folder is chosen and the path UserDataFolder builds from
 * the environment. The first half makes a small tree on disk, because the choice depends on
 * whether share/pebblefort really is a folder, and runs a table of variable, executable and
 * expected result through ChooseAssetsFolder. The second half changes XDG_DATA_HOME and HOME in
 * the real process environment, so it holds guards that put both back afterwards.
 */
#include "platform/app/assets_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/command_line.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// A prefix laid out like an installed package: bin/pebblefort, lib/pebblefort/pebblefort-app and
// share/pebblefort, and a second one whose share/pebblefort is a file.
class AssetsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's tree.
        root_ = fs::temp_directory_path() / ("pf-assets-folder-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "usr" / "bin");
        fs::create_directories(root_ / "usr" / "share" / "pebblefort");
        fs::create_directories(root_ / "odd" / "bin");
        fs::create_directories(root_ / "odd" / "share");
        // The path exists but is a plain file, so a check for mere existence would wrongly accept
        // it; the rows under odd expect the fallback.
        std::ofstream(root_ / "odd" / "share" / "pebblefort") << "not a folder";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(AssetsFolder, TheVariableThenTheInstalledCopyThenTheSourceTree) {
    const std::string installed = (root_ / "usr" / "share" / "pebblefort").string();
    // The variable wins even though /elsewhere/assets is not created here. Next comes
    // share/pebblefort under the executable's prefix, so usr/bin/pebblefort leads to
    // usr/share/pebblefort. Last comes the third argument, which also answers for an empty or
    // relative executable path.
    const struct {
        const char* environment;
        fs::path executable;
        std::string expected;
    } cases[] = {
        {"/elsewhere/assets", root_ / "usr" / "bin" / "pebblefort", "/elsewhere/assets"},
        {"", root_ / "usr" / "bin" / "pebblefort", installed},
        // A path through the folder's own parts still names the same place.
        {"", root_ / "usr" / "bin" / "." / "pebblefort", installed},
        // The full app, which the front runs from the prefix's private folder.
        {"", root_ / "usr" / "lib" / "pebblefort" / "pebblefort-app", installed},
        {"", root_ / "odd" / "lib" / "pebblefort" / "pebblefort-app", "/src/assets"},
        {"", root_ / "odd" / "bin" / "pebblefort", "/src/assets"},
        {"", root_ / "none" / "bin" / "pebblefort", "/src/assets"},
        {"", fs::path(), "/src/assets"},
        {"", fs::path("usr/bin/pebblefort"), "/src/assets"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseAssetsFolder(c.environment, c.executable, "/src/assets"), c.expected)
            << c.environment << " " << c.executable;
    }
}

// Puts the variables back as they were when the test ends.
class SavedVariable {
public:
    // Only the pointer to the name is kept, so the name must outlive the guard; a literal does.
    // The value is copied, because a later setenv may invalidate what getenv returned.
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        // No value means the variable was unset, which is not the same as set to nothing, so it is
        // removed again.
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the same variable a second time, perhaps after someone else had changed
    // it.
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(UserDataFolder, FollowsTheXdgVariablesAndNeverTheWorkingFolder) {
    SavedVariable xdg("XDG_DATA_HOME"), home("HOME");
    // The account's home is what the rows with a missing, empty or relative HOME expect. It is
    // copied into a string because a later getpwuid may overwrite the record.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountHome = account->pw_dir;
    const struct {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/x/data", "/h", "/x/data/pebblefort"},
        // A relative XDG_DATA_HOME is to be ignored.
        {"x/data", "/h", "/h/.local/share/pebblefort"},
        {nullptr, "/h", "/h/.local/share/pebblefort"},
        {nullptr, nullptr, accountHome + "/.local/share/pebblefort"},
        {nullptr, "", accountHome + "/.local/share/pebblefort"},
        {nullptr, "relative", accountHome + "/.local/share/pebblefort"},
    };
    for (const auto& c : cases) {
        // A null entry means unset. Both variables are set or removed for each row, so nothing
        // carries over from the row before.
        if (c.xdg != nullptr) {
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        if (c.home != nullptr) {
            ::setenv("HOME", c.home, 1);
        } else {
            ::unsetenv("HOME");
        }
        EXPECT_EQ(UserDataFolder(), c.expected) << (c.xdg != nullptr ? c.xdg : "(unset)") << " "
                                                << (c.home != nullptr ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace pf
