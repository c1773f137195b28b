/*
 * Checks how a store file is placed among known states, and how a file is read back. The placement
 * test needs no file: it compares hand-made JSON with the three states in kStates. The reading
 * test writes a real store in a temporary folder, reads it, then puts a damaged file in its place
 * and reads again.
 */
#include "durability/store_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace pf::durability {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// What a killed move's store went through: before it, after a frame writing the board and the
// lives, then after one writing the diamonds.
const std::vector<json> kStates{
    {{"board", "1,2"}, {"life", "3"}, {"diamond", 5}},
    {{"board", "1,4"}, {"life", "0"}, {"diamond", 5}},
    {{"board", "1,4"}, {"life", "0"}, {"diamond", 7}},
};

// For the mixed case, the first step fails because it leaves the diamonds at 5 while 7 is found;
// the second fails because it leaves the lives at "0" while "3" is found. Values from two
// different steps must not pass as one.
TEST(KillTestPlacement, FindsTheStateOrStepTheFileHoldsAndNothingElse) {
    struct Case {
        const char* name;
        json found;
        std::size_t answered;
        Placement::Kind kind;
        std::size_t index;
    };
    const std::vector<Case> cases{
        {"nothing of the move", kStates[0], 0, Placement::Kind::AtState, 0},
        {"the whole move", kStates[2], 0, Placement::Kind::AtState, 2},
        {"the board but not yet the lives",
         {{"board", "1,4"}, {"life", "3"}, {"diamond", 5}},
         0,
         Placement::Kind::WithinStep,
         0},
        {"an answered frame lost", kStates[0], 1, Placement::Kind::Lost, 1},
        {"a value never written",
         {{"board", "1,2"}, {"life", "3"}, {"diamond", 6}},
         0,
         Placement::Kind::Lost,
         0},
        {"a key that went", {{"board", "1,2"}, {"life", "3"}}, 0, Placement::Kind::Lost, 0},
        {"a key that was never there",
         {{"board", "1,2"}, {"life", "3"}, {"diamond", 5}, {"extra", 1}},
         0,
         Placement::Kind::Lost,
         0},
        {"an int read back as a float",
         {{"board", "1,2"}, {"life", "3"}, {"diamond", 5.0}},
         0,
         Placement::Kind::Lost,
         0},
        {"steps mixed: the diamonds without the lives",
         {{"board", "1,4"}, {"life", "3"}, {"diamond", 7}},
         0,
         Placement::Kind::Lost,
         0},
    };
    for (const Case& c : cases) {
        const Placement placement = Place(c.found, kStates, c.answered);
        EXPECT_EQ(placement.kind, c.kind) << c.name;
        EXPECT_EQ(placement.index, c.index) << c.name;
    }
    // The diamonds appear in neither list, because the first step does not change them.
    const Placement partial = Place({{"board", "1,4"}, {"life", "3"}, {"diamond", 5}}, kStates, 0);
    EXPECT_EQ(partial.arrived, std::vector<std::string>{"board"});
    EXPECT_EQ(partial.pending, std::vector<std::string>{"life"});
}

TEST(KillTestReading, ReadsWhatTheStoreKeptAndSaysWhenItDidNotOpenCleanly) {
    std::string folder = (fs::temp_directory_path() / "pf-kill-check-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so folder holds the real name afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.db";
    {
        // The block closes the store before ReadStore opens the same file.
        PrefsStore store(path);
        store.SetInt("diamond", 7);
        // 0.5 has an exact binary form, so it equals the double 0.5 after the trip through float;
        // a value like 0.1 would not.
        store.SetFloat("x", 0.5f);
        store.SetString("board", "1,4");
    }
    const StoreReading kept = ReadStore(path);
    EXPECT_EQ(kept.problem, "");
    EXPECT_EQ(kept.values, json({{"board", "1,4"}, {"diamond", 7}, {"x", 0.5}}));
    // Plain JSON equality would accept 7.0 for 7; Difference also checks the kind of number.
    EXPECT_TRUE(
        Difference(kept.values, json({{"board", "1,4"}, {"diamond", 7}, {"x", 0.5}})).empty());

    fs::remove(path);
    // The temporary stream is closed at the end of this statement, so the text is written before
    // the next read.
    std::ofstream(path) << "not a database, but a damaged file of the same name";
    const StoreReading damaged = ReadStore(path);
    EXPECT_NE(damaged.problem, "");
    EXPECT_EQ(damaged.values, json::object());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pf::durability
