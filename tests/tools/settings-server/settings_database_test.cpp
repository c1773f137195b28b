/*
 * Exercises SettingsDatabase against a real file in a temporary folder: settings rows keyed by
 * table and package name, and games lists keyed by table name. Values go in as ordered JSON and
 * come back as text, so the comparisons with dump() check key order as well as content. Refused
 * input must report an error and leave what was stored as it was.
 */
#include "settings-server/settings_database.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/settings-server/temp_folder.h"

namespace pf::settings_server {
namespace {

using Json = nlohmann::ordered_json;

Json SampleRow() {
    return Json::parse(R"({"sno":7,"adsVisibility":1,"packageName":"com.maker.pebblefort",
        "bigAd":"com.maker.tiles","smallAd":"com.maker.dice","featureAd":"","exitAd":"",
        "moregamesAd":"com.maker.tiles||com.maker.dice|","disableAdsVersions":"1.0.3",
        "delayInAds":45,"adsNetworkPriority":2,"note":"Пебл 小石 ✓"})");
}

class SettingsDatabaseTest : public ::testing::Test {
protected:
    // Uses the same path on each call, so a second call within a test opens the file that the
    // first one left behind.
    std::unique_ptr<SettingsDatabase> Open() {
        std::string error;
        auto database = SettingsDatabase::Open(folder_.PathOf("settings.db"),
                                               SettingsDatabase::Mode::CreateIfMissing, &error);
        EXPECT_NE(database, nullptr) << error;
        return database;
    }
    pf::testing::TempFolder folder_;
};

TEST_F(SettingsDatabaseTest, RowsRoundTripEveryFieldInOrderAndSurviveReopening) {
    {
        // The inner scope destroys this handle before the file is opened again, so the reads below
        // can only be answered from what reached the file.
        auto database = Open();
        ASSERT_TRUE(database->PutSettingsRow("basicsettings", SampleRow(), nullptr));
        Json other = SampleRow();
        other["packageName"] = "com.maker.other";
        ASSERT_TRUE(database->PutSettingsRow("basicsettings", other, nullptr));
    }
    auto database = Open();
    const auto text = database->SettingsRow("basicsettings", "com.maker.pebblefort");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, SampleRow().dump());
    // The package exists, but under another table name: both parts of the key must match. The next
    // check changes only letter case, so the match on the package name is case-sensitive.
    EXPECT_FALSE(database->SettingsRow("othertable", "com.maker.pebblefort").has_value());
    EXPECT_FALSE(database->SettingsRow("basicsettings", "com.maker.PebbleFort").has_value());

    Json changed = SampleRow();
    changed["delayInAds"] = 5;
    // Same table and package as a stored row, so this replaces it. The count stays at 2: this row
    // and com.maker.other.
    ASSERT_TRUE(database->PutSettingsRow("basicsettings", changed, nullptr));
    EXPECT_EQ(database->SettingsRow("basicsettings", "com.maker.pebblefort"), changed.dump());
    EXPECT_EQ(database->SettingsRowCount(), 2);
}

TEST_F(SettingsDatabaseTest, RowsWithoutAPackageNameAreRefused) {
    auto database = Open();
    // In turn: an array, an object without the name, a name that is a number, and a bare string.
    for (const char* text : {R"([{"packageName":"a"}])", R"({"sno":1})", R"({"packageName":3})",
                             R"("com.maker.pebblefort")"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(database->PutSettingsRow("basicsettings", Json::parse(text), &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(database->SettingsRowCount(), 0);
}

TEST_F(SettingsDatabaseTest, GamesListKeepsItsOrderAndIsReplacedWhole) {
    auto database = Open();
    EXPECT_FALSE(database->GamesList("gamesdata").has_value());
    const Json games = Json::parse(R"([{"sno":2,"packageName":"com.maker.b","appStoreId":"20"},
        {"sno":1,"packageName":"com.maker.a","appStoreId":"10"}])");
    ASSERT_TRUE(database->PutGamesList("gamesdata", games, nullptr));
    EXPECT_EQ(database->GamesList("gamesdata"), games.dump());

    std::string error;
    // The first element is a good object and only the second, 4, is not, so storing elements
    // before checking them all would show up in the next comparison.
    EXPECT_FALSE(database->PutGamesList("gamesdata", Json::parse(R"([{"sno":3}, 4])"), &error));
    EXPECT_EQ(database->GamesList("gamesdata"), games.dump()) << "a refused list changes nothing";

    const Json shorter = Json::parse(R"([{"sno":9,"packageName":"com.maker.c","appStoreId":""}])");
    ASSERT_TRUE(database->PutGamesList("gamesdata", shorter, nullptr));
    EXPECT_EQ(database->GamesList("gamesdata"), shorter.dump());
    EXPECT_FALSE(database->GamesList("othergames").has_value());
}

TEST_F(SettingsDatabaseTest, OpeningAMissingDatabaseForServingFails) {
    std::string error;
    EXPECT_EQ(SettingsDatabase::Open(folder_.PathOf("absent.db"),
                                     SettingsDatabase::Mode::OpenExisting, &error),
              nullptr);
    // The message has to name the file that could not be opened.
    EXPECT_NE(error.find("absent.db"), std::string::npos);
}

}  // namespace
}  // namespace pf::settings_server
