/*
 * Checks when an engine creates its data folder and whether that folder survives the engine. The
 * fixture points TMPDIR at an empty folder, so whatever an engine leaves behind shows up as an
 * entry there. Inner scopes destroy the engine before the final checks look at the disk.
 */
#include "platform/core/engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace pf {
namespace {

namespace fs = std::filesystem;

// An empty folder of its own as the system's temporary folder ($TMPDIR) while a test runs.
class PrivateTempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because a later setenv may invalidate the pointer from
        // getenv. When the variable was unset, saved_ stays empty and TearDown unsets it again.
        if (const char* saved = std::getenv("TMPDIR")) saved_ = saved;
        // Resolved before TMPDIR changes; the process id keeps test processes running at the same
        // time apart.
        root_ = fs::temp_directory_path() / ("pf-engine-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        ::setenv("TMPDIR", root_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        fs::remove_all(root_);
    }
    bool RootIsEmpty() const { return fs::is_empty(root_); }

    fs::path root_;
    std::optional<std::string> saved_;
};

TEST_F(PrivateTempFolder, TheTemporaryDataFolderIsMadeOnFirstUseAndGoesWithTheEngine) {
    {
        Engine engine;
        EXPECT_TRUE(RootIsEmpty()) << "a run that writes nothing makes no folder";
    }
    EXPECT_TRUE(RootIsEmpty());
    {
        Engine engine;
        const fs::path data = engine.persistentDataPath();
        EXPECT_EQ(data.parent_path(), root_);
        EXPECT_TRUE(fs::is_directory(data));
        EXPECT_EQ(engine.persistentDataPath(), data.string()) << "one folder for the whole run";
        std::ofstream(data / "shot.png") << "png";
    }
    EXPECT_TRUE(RootIsEmpty()) << "the folder and what was written there go with the engine";
}

TEST_F(PrivateTempFolder, AConfiguredDataFolderIsMadeAtOnceAndKept) {
    EngineConfig config;
    config.dataPath = (root_ / "kept" / "data").string();
    {
        Engine engine(config);
        // Checked before persistentDataPath is called, so construction alone must have made both
        // missing levels, "kept" and "data".
        EXPECT_TRUE(fs::is_directory(config.dataPath));
        EXPECT_EQ(engine.persistentDataPath(), config.dataPath);
        std::ofstream(fs::path(config.dataPath) / "shot.png") << "png";
    }
    EXPECT_TRUE(fs::exists(fs::path(config.dataPath) / "shot.png"));
}

}  // namespace
}  // namespace pf
