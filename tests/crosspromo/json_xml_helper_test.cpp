/*
 * Turns records into JSON text, JSON files and XML files with JsonXmlHelper, reads them back and
 * compares whole records. The string tests go from text to record without a file, while the file
 * tests save under a bare name and load by the same name from the data folder of the fixture's
 * engine. For loads that fail, the tests look at the false result, the error text or log, and
 * whether the target record still equals its earlier value.
 */
#include "crosspromo/json_xml_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "crosspromo/orb_basic_game_settings.h"
#include "crosspromo/orb_games_list.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf::crosspromo {
namespace {

// A fresh engine gives a fresh data folder for the files.
class JsonXmlHelperTest : public ::testing::Test {
protected:
    // The strings hold characters that JSON or XML must escape, and some outside ASCII, so an
    // equal record after a round trip proves the escaping too. Two items are needed for the
    // bracket test, since a list of one would still read without its brackets.
    static OrbGamesList Games() {
        return {{{1, "com.maker.tiles & <dice>", "11"}, {2, "com.maker.ü日本", "\"22\""}}};
    }
    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Declared before log_, so it is built first and destroyed last. The file paths of the tests
    // come from its persistentDataPath().
    Engine engine_;
    LogCapture log_;
};

TEST_F(JsonXmlHelperTest, StringLoadRemovesBracketsUnlessAskedToKeepArrays) {
    OrbBasicGameSettings fromArray, fromObject;
    ASSERT_TRUE(JsonXmlHelper::LoadFromString(
        fromArray, R"({"basicSettings":[{"sno":4,"packageName":"p","delayInAds":9}]})", false));
    ASSERT_TRUE(JsonXmlHelper::LoadFromString(
        fromObject, R"({"basicSettings":{"sno":4,"packageName":"p","delayInAds":9}})", false));
    EXPECT_EQ(fromArray, fromObject);
    EXPECT_EQ(fromArray.basicSettings.sno, 4);
    EXPECT_EQ(fromArray.basicSettings.delayInAds, 9);

    const std::string list = JsonXmlHelper::LoadFromObjToString(Games());
    OrbGamesList kept;
    ASSERT_TRUE(JsonXmlHelper::LoadFromString(kept, list, true));
    EXPECT_EQ(kept, Games());
    // Without isArray a list of two no longer reads.
    OrbGamesList broken = Games();
    // Without brackets the text has the form {"gamesdata":{...},{...}}: a second object follows
    // the comma where a member name must stand, so parsing fails.
    EXPECT_FALSE(JsonXmlHelper::LoadFromString(broken, list, false));
    EXPECT_EQ(broken, Games());
}

TEST_F(JsonXmlHelperTest, AFailedLoadLeavesTheTargetAsItWas) {
    const OrbBasicGameSettings before{{5, 1, "keep", "b", "s", "f", "e", "m", "1.0", 30, 1}};
    // These run from text that is no JSON, through a wrong top-level type, to wrong or unfitting
    // members. 4294967296 is 2^32, which a cut to 32 bits would turn into 0, and -1e40 lies beyond
    // even a float's range.
    for (const char* text :
         {"", "{", "null", "[1,2]", R"({"basicSettings":{"sno":"5"}})",
          R"({"basicSettings":{"sno":4294967296}})", R"({"basicSettings":{"delayInAds":-1e40}})",
          R"({"basicSettings":{"packageName":7}})"}) {
        SCOPED_TRACE(text);
        OrbBasicGameSettings target = before;
        std::string error;
        // Arrays are kept here, so "[1,2]" reaches the parser as an array and fails for its type,
        // not for a lost bracket.
        EXPECT_FALSE(JsonXmlHelper::LoadFromString(target, text, true, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target, before);
    }
    OrbBasicGameSettings target = before;
    EXPECT_FALSE(JsonXmlHelper::LoadJsonValue(target, ""));
    EXPECT_EQ(target, before);
    // Absent members take the defaults of a new record, unknown ones are ignored.
    ASSERT_TRUE(JsonXmlHelper::LoadJsonValue(target, R"({"basicSettings":{"sno":2},"x":[1]})"));
    // The old "keep" and 30 are gone, so a successful load replaces the whole record and does not
    // merge into it.
    EXPECT_EQ(target.basicSettings, (OrbBasicGameSettingsData{.sno = 2}));
}

TEST_F(JsonXmlHelperTest, JsonFilesRoundTripAndAMissingFileChangesNothing) {
    ASSERT_TRUE(JsonXmlHelper::SetToJson(Games(), "games"));
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::path(engine_.persistentDataPath()) / "JSON" / "games.json"));
    OrbGamesList read;
    ASSERT_TRUE(JsonXmlHelper::LoadFromJson(read, "games"));
    EXPECT_EQ(read, Games());

    OrbGamesList untouched = Games();
    EXPECT_FALSE(JsonXmlHelper::LoadFromJson(untouched, "absent"));
    EXPECT_EQ(untouched, Games());
}

TEST_F(JsonXmlHelperTest, XmlFilesRoundTripFromTheirFirstDocument) {
    const auto path = JsonXmlHelper::XmlFilePath("games");
    EXPECT_EQ(path, std::filesystem::path(engine_.persistentDataPath()) / "XML" / "games.xml");
    // Asking for the path creates no file, so whatever is read below was written by SetToXml.
    ASSERT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(JsonXmlHelper::SetToXml(Games(), "games"));
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("<OrbGamesList>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<root>"), std::string::npos) << text;

    OrbGamesList read;
    ASSERT_TRUE(JsonXmlHelper::LoadFromXml(read, "games"));
    EXPECT_EQ(read, Games());

    // Saving again replaces the content.
    ASSERT_TRUE(JsonXmlHelper::SetToXml(OrbGamesList{}, "games"));
    // read still holds the two items of the load before, so an empty list shows that loading
    // replaces items and does not append.
    ASSERT_TRUE(JsonXmlHelper::LoadFromXml(read, "games"));
    EXPECT_TRUE(read.gamesdata.empty());

    const OrbBasicGameSettings row{{5, 1, "p & q", "b", "s", "", "", "a|b", "1.0", 30, 1}};
    ASSERT_TRUE(JsonXmlHelper::SetToXml(row, "row"));
    OrbBasicGameSettings rowRead;
    ASSERT_TRUE(JsonXmlHelper::LoadFromXml(rowRead, "row"));
    EXPECT_EQ(rowRead, row);
}

TEST_F(JsonXmlHelperTest, XmlKeepsEveryStringAsWritten) {
    // XML readers tend to change such strings: text of blanks alone can pass for indentation, and
    // a raw "\r" or "\r\n" is normalized to "\n" by the standard unless it is written as a
    // character reference.
    const std::string strings[] = {" ",      "\n", "\t x \n", "  ",     "\t",     "a  b", " lead",
                                   "trail ", "",   "\r",      "x\r\ny", "<&>\"'", "\n\n"};
    for (const std::string& text : strings) {
        const OrbBasicGameSettings row{{1, 1, text, "b", text, "", "", "a|b", "1.0", 30, 1}};
        ASSERT_TRUE(JsonXmlHelper::SetToXml(row, "row"));
        OrbBasicGameSettings read;
        ASSERT_TRUE(JsonXmlHelper::LoadFromXml(read, "row"));
        EXPECT_EQ(read, row) << ::testing::PrintToString(text);
    }
    // A list whose items are whitespace keeps them too, and the file stays indented.
    const OrbGamesList games{{{1, " ", "\n"}, {2, "\t x \n", "y"}}};
    ASSERT_TRUE(JsonXmlHelper::SetToXml(games, "games"));
    OrbGamesList read;
    ASSERT_TRUE(JsonXmlHelper::LoadFromXml(read, "games"));
    EXPECT_EQ(read, games);
}

TEST_F(JsonXmlHelperTest, XmlErrorsReachTheCallerAndLeaveTheTarget) {
    OrbGamesList target = Games();
    std::string error;
    EXPECT_FALSE(JsonXmlHelper::LoadFromXml(target, "absent", &error));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "File Not Exist"));

    // Writes the text directly, because the helper's own save would give well-formed files.
    // Nothing was saved in this test yet and a stream makes no folders, hence create_directories.
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // load.
    const auto write = [](const std::string& name, const std::string& text) {
        const auto path = JsonXmlHelper::XmlFilePath(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    };
    // The three files fail at different depths: elements left open, a well-formed document with
    // another root, and the right elements around a number that does not parse.
    write("damaged", "<OrbGamesList><gamesdata>");
    write("other", "<root><one>value 1</one></root>");
    write("badint",
          "<OrbGamesList><gamesdata><OrbGameListData><sno>x1</sno>"
          "</OrbGameListData></gamesdata></OrbGamesList>");
    for (const char* name : {"damaged", "other", "badint"}) {
        SCOPED_TRACE(name);
        // Emptied so that a message found afterwards must come from this file and not from the one
        // before.
        error.clear();
        EXPECT_FALSE(JsonXmlHelper::LoadFromXml(target, name, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target, Games());
    }
}

}  // namespace
}  // namespace pf::crosspromo
