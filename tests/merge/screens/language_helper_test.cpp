/*
 * Checks how the game's text tables are parsed, chosen and replaced when they can't be read. The
 * parser is tested alone on strings; the other tests select a table with SetLanguage and read it
 * with GetString, which hands back the caller's default for a key that is absent. Those calls are
 * static and depend on the engine alive at the time, so each test has an engine before it selects
 * a language. The damaged cases write their own Lang folder under a temporary root and point the
 * engine's assetsPath at it.
 */
#include "merge/screens/language_helper.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "merge/screens/merge_scene_session.h"
#include "platform/core/engine.h"

namespace pf::merge {
namespace {

using Table = std::map<std::string, std::string>;

struct LinesCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    std::string file;
    Table expected;
};

class LanguageLines : public ::testing::TestWithParam<LinesCase> {};

// Carriage returns go wherever they stand, before the lines are read: "a=1\r\nb=2\r\n\r" gives the
// same table as "a=1\nb=2\n". In "k=x=y" the text stops at the second equals sign and "y" is
// dropped.
TEST_P(LanguageLines, ParseAsKeyAndTextBetweenTheFirstTwoEquals) {
    EXPECT_EQ(ParseLanguageTable(GetParam().file), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageLines,
    ::testing::Values(
        LinesCase{"LaterKeyWins", "a=1\na=2", {{"a", "2"}}},
        LinesCase{"SecondEqualsEndsTheText", "k=x=y", {{"k", "x"}}},
        LinesCase{"TrailingLineBreak", "a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}},
        LinesCase{"CarriageReturnsRemoved", "a=1\r\nb=2\r\n\r", {{"a", "1"}, {"b", "2"}}},
        LinesCase{"CarriageReturnInsideALine", "pa\rge=te\rxt", {{"page", "text"}}},
        LinesCase{"LinesWithoutEqualsSkipped", "junk\n\n###\nk=v", {{"k", "v"}}},
        LinesCase{"NoTrimmingAndCaseKept", " K = v \nk=w", {{" K ", " v "}, {"k", "w"}}},
        LinesCase{"EmptyKeyAndEmptyText", "=x\ny=", {{"", "x"}, {"y", ""}}},
        LinesCase{"Utf8Text", "score=分数", {{"score", "分数"}}}, LinesCase{"EmptyFile", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class LanguageTables : public ::testing::Test {
protected:
    // Not named in the tests, yet needed by them: it is made with the default configuration, and
    // the language lookups run while it lives. Each test gets a new one.
    Engine engine_;
};

TEST_F(LanguageTables, TheSystemLanguageLoadsItsTableAndAnUnknownOneFallsBackToEnglish) {
    LanguageHelper::SetLanguage("ChineseSimplified");
    EXPECT_EQ(LanguageHelper::GetString("score", "?"), "分数");
    LanguageHelper::SetLanguage("Chinese");
    EXPECT_EQ(LanguageHelper::GetString("merged", "?"), "合成");
    for (const char* name :
         {"Klingon", "", "../Lang/ChineseSimplified", "Lang/English", "English\n"}) {
        // A name is not to be followed as a path: joined to the Lang folder,
        // "../Lang/ChineseSimplified" would lead to the Chinese table. The first name also shows
        // that an unknown language replaces the Chinese table still selected from above.
        LanguageHelper::SetLanguage(name);
        EXPECT_EQ(LanguageHelper::GetString("score", "?"), "Score") << name;
    }
    EXPECT_EQ(LanguageHelper::GetString("no such key", "fallback"), "fallback");
}

// Every text the merge screens ask for is in each shipped table.
TEST_F(LanguageTables, EveryKeyOfTheScreensIsInTheEnglishAndChineseTables) {
    const char* keys[] = {"get_coins", "watch_ads", "score", "merged", "pause", "settings",
                          "contact", "store", "login with Facebook", "share_title", "tl1_1",
                          "tl1_2", "tl2_1", "tl2_2", "tl3_1", "tl3_2", "tl4_1", "tl4_2", "tl5_1",
                          "tl5_2", "shovelText1", "shovelText2",
                          // The scene's own captions.
                          "title", "play", "level", "friends", "comment", "comment_write",
                          "comment_later", "game_over", "restart", "home", "continue", "rate",
                          "store_page", "social_page", "photo_page", "store_hint", "tap_to_close"};
    for (const char* language : {"English", "ChineseSimplified", "Chinese", "ChineseTraditional"}) {
        LanguageHelper::SetLanguage(language);
        for (const char* key : keys) {
            // Two defaults tell two failures apart. An absent key returns "<missing>" here, while
            // a key stored with an empty text passes this check and is caught by the next one.
            EXPECT_NE(LanguageHelper::GetString(key, "<missing>"), "<missing>")
                << language << ": " << key;
            EXPECT_NE(LanguageHelper::GetString(key, ""), "") << language << ": " << key;
        }
    }
}

// Tables of an app whose assets are damaged or missing.
class DamagedLanguageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ =
            std::filesystem::temp_directory_path() / ("pf-lang-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Lang");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the line breaks and control bytes exactly as given. The stream is a
        // temporary, so the file is closed by the end of the statement and complete before an
        // engine reads it.
        std::ofstream(root_ / "Lang" / name, std::ios::binary) << bytes;
    }
    EngineConfig Config() {
        EngineConfig config;
        config.assetsPath = root_.string();
        return config;
    }
    std::filesystem::path root_;
};

TEST_F(DamagedLanguageFiles, NoTablesAtAllGiveTheCallersDefaults) {
    // The root itself stays, so the engine gets an existing assets folder that merely has no
    // tables.
    std::filesystem::remove_all(root_ / "Lang");
    Engine engine(Config());
    LanguageHelper::SetLanguage("ChineseSimplified");
    EXPECT_EQ(LanguageHelper::GetString("score", "分数"), "分数");
    EXPECT_EQ(LanguageHelper::GetString("watch_ads", "watch ads"), "watch ads");
}

TEST_F(DamagedLanguageFiles, ABinaryTableIsNotTextAndEnglishTakesItsPlace) {
    Write("English.txt", "score=Points\n");
    // The length is given because a plain literal would end at the first zero byte and leave a
    // valid "score=Punkte". The 16 bytes are 12 of text, three control bytes and the literal's own
    // terminator. Since the readable line is ignored too, the file is rejected as a whole.
    Write("German.txt", std::string("score=Punkte\0\x01\x02", 16));
    Engine engine(Config());
    LanguageHelper::SetLanguage("German");
    EXPECT_EQ(LanguageHelper::GetString("score", "?"), "Points");
}

TEST_F(DamagedLanguageFiles, OddLinesAreSkippedAndTheRestIsRead) {
    // The byte order mark sits on the junk line and so touches no key that is looked up.
    // "score=Points=extra" gives "Points", "merged" has no equals sign and is skipped, and the
    // last line counts without a line break.
    Write("English.txt",
          "\xef\xbb\xbfjunk\n==\n\n\r\nscore=Points=extra\nmerged\n=\ncontact=Mail us");
    Engine engine(Config());
    LanguageHelper::SetLanguage("English");
    EXPECT_EQ(LanguageHelper::GetString("score", "?"), "Points");
    EXPECT_EQ(LanguageHelper::GetString("merged", "?"), "?");
    EXPECT_EQ(LanguageHelper::GetString("contact", "?"), "Mail us");
    // The lines "==" and "=" store an empty text under the empty key. That key is therefore found,
    // and its empty text wins over the default.
    EXPECT_EQ(LanguageHelper::GetString("", "?"), "");
}

TEST_F(DamagedLanguageFiles, AFolderInPlaceOfATableIsNoTable) {
    Write("English.txt", "score=Points\n");
    std::filesystem::create_directories(root_ / "Lang" / "French");
    Engine engine(Config());
    LanguageHelper::SetLanguage("French");
    EXPECT_EQ(LanguageHelper::GetString("score", "?"), "Points");
}

// An app without any text table shows the callers' defaults on every panel.
TEST_F(DamagedLanguageFiles, WithoutTablesThePanelsShowTheirDefaults) {
    std::filesystem::remove_all(root_ / "Lang");
    MergeSceneSession s({.assetsPath = root_.string(), .ints = {{"TUTORIALSHOWN", 1}}});
    s.Frames(1);
    // The defaults belong to each control: some titles have an empty one and stay blank, others
    // show an English word.
    EXPECT_EQ(s.TextAt("Canvas/Coins/Title"), "");
    EXPECT_EQ(s.TextAt("Canvas/Coins/WatchAds/Text"), "watch ads");
    EXPECT_EQ(s.TextAt("Canvas/Pause/Title"), "pause");
    EXPECT_EQ(s.TextAt("Canvas/Store/Title"), "");
    s.PlayFromMenu();
    s.Click("Canvas/HUD/TrashButton");  // the trash page, with both halves of its caption empty
    s.Frames(2);
    // The two halves are joined by a line break, which is still there when both are empty.
    EXPECT_EQ(s.TextAt("Canvas/Tutorial/Page2/Text"), "\n");
    // Closes the tutorial page so that the game can be played on to its end.
    s.TapScreen(540, 960);
    s.Frames(1);
    s.FillAndEnd(40);
    // A panel entry that is absent would be null, which is not equal to true, so the wait goes on
    // instead of failing.
    ASSERT_TRUE(s.StepUntil([&] { return s.Panels()["result"] == true; }, 600));
    s.Frames(1);
    // These two labels have Chinese defaults of their own, so Chinese text appears although no
    // table is loaded.
    EXPECT_EQ(s.TextAt("Canvas/Result/Card/ScoreLabel"), "分数");
    EXPECT_EQ(s.TextAt("Canvas/Result/Card/MergedLabel"), "合成");
}

}  // namespace
}  // namespace pf::merge
