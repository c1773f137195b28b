/*
 * Runs the data commands the way the program would, from a list of arguments through
 * ParseCommandLine and RunDataCommand, and checks the status, the messages and what is left on
 * disk. RunCommand joins these two steps and catches both output streams as text. Each test works
 * in a temporary folder of its own, which holds the database and the pictures.
 */
#include "settings-server/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/image/image.h"
#include "settings-server/demo_data.h"
#include "settings-server/settings_database.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::settings_server {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the arguments did not parse, so a test that expects 0 or 1 fails as
// well.
struct CommandRun {
    int status = -1;
    std::string out, err;
};

// Uses EXPECT and a plain return because the ASSERT macros of GoogleTest only work in functions
// that return void.
CommandRun RunCommand(const std::vector<std::string>& args) {
    std::string error;
    const auto command_line = ParseCommandLine(args, &error);
    EXPECT_TRUE(command_line.has_value()) << error;
    if (!command_line) return {};
    std::ostringstream out, err;
    const int status = RunDataCommand(*command_line, out, err);
    return {status, out.str(), err.str()};
}

TEST(SettingsServerCommands, DemoMakesADatabaseForTheDefaultOrTheNamedPackage) {
    pf::testing::TempFolder folder;
    const std::string db = folder.PathOf("demo.db");
    const std::string pictures = folder.PathOf("pictures");
    const CommandRun made = RunCommand({"demo", "--db", db, "--pictures", pictures});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("bigadportrait"), std::string::npos) << made.out;
    // The second run goes into the same database and pictures folder, so the checks below also
    // show that it left the first package's row in place.
    const CommandRun named =
        RunCommand({"demo", "--db", db, "--pictures", pictures, "--package", "com.example.other"});
    ASSERT_EQ(named.status, 0) << named.err;

    std::string error;
    // Opened again from its file, so the rows read below are those the two commands stored.
    const auto database = SettingsDatabase::Open(db, SettingsDatabase::Mode::OpenExisting, &error);
    ASSERT_NE(database, nullptr) << error;
    EXPECT_TRUE(database->SettingsRow("basicsettings", kDemoPackageName).has_value());
    EXPECT_TRUE(database->SettingsRow("basicsettings", "com.example.other").has_value());
    EXPECT_TRUE(database->GamesList("gamesdata").has_value());
    EXPECT_TRUE(fs::is_regular_file(fs::path(pictures) / "icons" / "com.pebblefort.dice.jpg"));

    std::string parse_error;
    // An option without its value is refused while parsing, before any command could run, and the
    // reason goes into the message.
    EXPECT_FALSE(ParseCommandLine({"demo", "--package"}, &parse_error).has_value());
    EXPECT_FALSE(parse_error.empty());
}

TEST(SettingsServerCommands, AddPictureTakesOnlyAPictureFile) {
    pf::testing::TempFolder folder;
    const std::string pictures = folder.PathOf("pictures");
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(Image(16, 16), 80);
    folder.Write("good.jpg", std::string(jpeg.begin(), jpeg.end()));
    // Has the name of a picture but holds text, so only a look at the content can turn it down.
    folder.Write("notes.jpg", "not a picture");
    const auto add = [&](const std::string& file) {
        return RunCommand({"add-picture", "--pictures", pictures, "--folder", "icons", "--id",
                           "com.maker.dice", "--file", file});
    };

    // Covers a file that is no picture, a path that does not exist and a folder given as the file.
    // Each must end with status 1 and a message that names the path.
    for (const std::string& file :
         {folder.PathOf("notes.jpg"), folder.PathOf("missing.jpg"), folder.path().string()}) {
        SCOPED_TRACE(file);
        const CommandRun refused = add(file);
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(file), std::string::npos) << refused.err;
    }
    // Has to come before the good picture is added, because that one takes this very path.
    EXPECT_FALSE(fs::exists(fs::path(pictures) / "icons" / "com.maker.dice.jpg"));
    const CommandRun added = add(folder.PathOf("good.jpg"));
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_TRUE(fs::is_regular_file(fs::path(pictures) / "icons" / "com.maker.dice.jpg"));
}

}  // namespace
}  // namespace pf::settings_server
