// The merge scene over stored settings that are missing, of the wrong kind or damaged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "merge/board/score_handler.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/player_prefs.h"

namespace pf::merge {
namespace {

// The process id in the name keeps test runs that go on at the same time from sharing a store.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("pf-merge-prefs-" + std::to_string(::getpid()) + "-" + name);
}

// Removes the files whose names begin with the store's name, so a copy set aside under a longer
// name goes too.
void RemoveStore(const std::filesystem::path& path) {
    const auto dir = path.parent_path();
    const std::string stem = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(stem, 0) == 0) std::filesystem::remove(entry);
    }
}

// What a first start shows: nothing earned, the introduction still to come, sound on.
void ExpectFreshStart(MergeSceneSession& s) {
    const nlohmann::json m = s.Merge();
    EXPECT_EQ(m["panels"]["menu"], true);
    EXPECT_EQ(m["highScore"], 0);
    EXPECT_EQ(m["specialPoints"], 0);
    EXPECT_EQ(m["lifetimeScore"], 0);
    EXPECT_EQ(m["numberOfTime"], 0);
    EXPECT_EQ(s.TextAt("Canvas/MainMenu/Level"), "1");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // The checks for zero have to come before this call, because starting the first game opens the
    // introduction, which gives the 20 coins.
    s.PlayFromMenu();
    EXPECT_EQ(s.Merge()["specialPoints"], 20) << "the introduction's coins";
}

// These keys are read as numbers. A value that only begins with digits counts as wrong too:
// "12abc" gives 0 points, not 12. "yes" does not mark the tutorial as shown, so the introduction
// still comes.
TEST(StoredSettings, ValuesOfTheWrongKindReadAsTheirDefaults) {
    MergeSceneSession s({.strings = {{"HIGHSCORE", "lots"},
                                     {"SPECIALPOINTS", "12abc"},
                                     {"LIFETIMESCORE", ""},
                                     {"playTimes", "-"},
                                     {"TUTORIALSHOWN", "yes"},
                                     {"voiceState", "loud"}}});
    ExpectFreshStart(s);
}

TEST(StoredSettings, AnAbsentFileStartsAFreshInstallationAndKeepsWhatItEarns) {
    const auto path = TempPath("absent.db");
    RemoveStore(path);
    {
        MergeSceneSession s({.prefsPath = path.string()});
        ExpectFreshStart(s);
    }
    // The first session ended with its block, so this one can only know the coins and the shown
    // tutorial from the file.
    MergeSceneSession again({.prefsPath = path.string()});
    EXPECT_EQ(again.Merge()["specialPoints"], 20);
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIALSHOWN", 0), 1);
    RemoveStore(path);
}

TEST(StoredSettings, ADamagedFileIsSetAsideAndTheGameStartsFresh) {
    const auto path = TempPath("damaged.db");
    RemoveStore(path);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the session opens the file.
    std::ofstream(path, std::ios::binary) << std::string(4096, '\x5a') << "not a database";
    {
        MergeSceneSession s({.prefsPath = path.string()});
        ExpectFreshStart(s);
    }
    // The search has to come before RemoveStore, which deletes the copy as well.
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        if (entry.path().filename().string().find("damaged.db.damaged") != std::string::npos) {
            setAside = true;
        }
    }
    EXPECT_TRUE(setAside);
    RemoveStore(path);
}

}  // namespace
}  // namespace pf::merge
