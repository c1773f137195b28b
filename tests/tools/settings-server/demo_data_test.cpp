/*
 * Checks the demo content from end to end: MakeDemo fills a database and a pictures folder, the
 * server's routes serve them over HTTP, and the tests read them back as the app would.
 * DemoDataTest builds this setup anew for each test and offers helpers to post for a settings row
 * and to reach the pictures. Files takes a snapshot of the pictures folder, so that a later run of
 * MakeDemo can be compared with the first. The last test needs no server and looks at how picture
 * names are drawn from a settings row.
 */
#include "settings-server/demo_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "settings-server/settings_routes.h"
#include "tools/settings-server/serving.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::settings_server {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Every file under the folder, by its path inside it.
std::map<std::string, std::string> Files(const fs::path& folder) {
    // Paths relative to the folder serve as keys and whole contents as values, so comparing two of
    // these maps finds added, missing and changed files alike.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Leading, trailing and doubled bars give no items: "|a||b|" becomes a and b.
std::vector<std::string> SplitOnBar(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, '|');) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// A demo made into a fresh database and pictures folder, served by the server's routes.
class DemoDataTest : public ::testing::Test {
protected:
    // The order matters: the demo needs the open database, and the routes are added before the
    // server starts to answer. A failed ASSERT in SetUp makes GoogleTest skip the test body, so
    // the tests can count on all of this.
    void SetUp() override {
        std::string error;
        database_ = SettingsDatabase::Open(folder_.PathOf("settings.db"),
                                           SettingsDatabase::Mode::CreateIfMissing, &error);
        ASSERT_NE(database_, nullptr) << error;
        ASSERT_TRUE(MakeDemo(*database_, Pictures(), kDemoPackageName, log_, &error)) << error;
        AddRoutes(server_.server(), *database_, Pictures());
        ASSERT_TRUE(server_.Start());
    }

    fs::path Pictures() const { return folder_.path() / "pictures"; }
    // Makes a new client on each call. It asks for the port at that moment, so it belongs after
    // Start.
    httplib::Client Client() const { return httplib::Client("127.0.0.1", server_.port()); }

    // Gives a JSON null when there is no answer or the status is not 200. Parsing is told not to
    // throw, so a broken body yields a discarded value; neither is an array, which is why callers
    // check is_array before indexing.
    Json PostSettings(const std::string& package) {
        auto client = Client();
        const auto answer =
            client.Post(std::string(kSettingsPath),
                        httplib::Params{{"tablename", "basicsettings"}, {"packageName", package}});
        if (!answer || answer->status != 200) return nullptr;
        return Json::parse(answer->body, nullptr, false);
    }

    // Members are destroyed in reverse order, so the server goes first, then the database its
    // routes were given, and the folder that holds the database file last.
    pf::testing::TempFolder folder_;
    std::unique_ptr<SettingsDatabase> database_;
    std::ostringstream log_;
    pf::testing::ServingSettingsServer server_;
};

TEST_F(DemoDataTest, TheAppGetsARowThatShowsAdvertisementsAndEveryPictureItNamesDecodes) {
    const Json rows = PostSettings(std::string(kDemoPackageName));
    ASSERT_TRUE(rows.is_array()) << rows;
    ASSERT_EQ(rows.size(), 1u);
    const Json& row = rows[0];
    EXPECT_EQ(row["packageName"], kDemoPackageName);
    EXPECT_EQ(row["adsVisibility"], 1);
    EXPECT_EQ(row["disableAdsVersions"], "0.0.0");
    EXPECT_EQ(row["delayInAds"], 30);
    const std::string big = row["bigAd"].get<std::string>();
    const std::string small = row["smallAd"].get<std::string>();
    const std::vector<std::string> more = SplitOnBar(row["moregamesAd"].get<std::string>());
    EXPECT_FALSE(big.empty());
    EXPECT_FALSE(small.empty());
    ASSERT_EQ(more.size(), 3u);

    auto client = Client();
    const auto games =
        client.Post(std::string(kGamesPath), httplib::Params{{"tablename", "gamesdata"}});
    ASSERT_TRUE(games);
    const Json list = Json::parse(games->body, nullptr, false);
    ASSERT_TRUE(list.is_array()) << games->body;
    std::vector<std::string> listed;
    for (const Json& game : list) listed.push_back(game["packageName"].get<std::string>());
    // Compares the order too: the games list must name the same packages in the same sequence as
    // the row's moregamesAd.
    EXPECT_EQ(listed, more);

    // What the app downloads for this row, each at the size it shows it.
    struct Wanted {
        std::string folder, id;
        int width, height;
    };
    // The one big id names two pictures, a landscape and a portrait one, in separate folders and
    // with width and height swapped.
    std::vector<Wanted> wanted = {{"bigadlandscape", big, 1280, 720},
                                  {"bigadportrait", big, 720, 1280},
                                  {"icons", small, 256, 256}};
    for (const std::string& id : more) wanted.push_back({"moregames", id, 256, 256});
    std::vector<Image> seen;
    for (const Wanted& picture : wanted) {
        SCOPED_TRACE(picture.folder + "/" + picture.id);
        const auto answer = client.Get("/" + picture.folder + "/" + picture.id + ".jpg");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        ASSERT_GE(answer->body.size(), 2u);
        // These two bytes are the marker that opens each JPEG file. It is checked apart from
        // decoding because the decoder may accept other formats under the same name.
        EXPECT_EQ(answer->body.substr(0, 2), "\xff\xd8") << "a JPEG file";
        const auto image = DecodeImage(answer->body);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, picture.width);
        EXPECT_EQ(image->height, picture.height);
        // Keeps the order of the wanted list: 0 and 1 are the big pictures, 2 is the small one,
        // and 3 to 5 are the more-games icons compared below.
        seen.push_back(*image);
    }
    // The more-games icons tell their apps apart.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_NE(seen[3], seen[4]);
    EXPECT_NE(seen[4], seen[5]);
    EXPECT_NE(seen[3], seen[5]);
}

TEST_F(DemoDataTest, RunningItAgainRestoresTheSameFilesAndAnotherPackageGetsARowOfItsOwn) {
    const auto first = Files(Pictures());
    // Two big pictures, one small icon and three more-games icons.
    ASSERT_EQ(first.size(), 6u);
    const Json first_row = PostSettings(std::string(kDemoPackageName));

    // Pictures spoilt or removed by hand meanwhile come back as they were.
    const std::string removed = "moregames/com.pebblefort.numbers.jpg";
    // fs::remove only returns false for a missing file, so without this check a wrong name would
    // leave nothing removed and the test would prove less.
    ASSERT_TRUE(first.contains(removed));
    fs::remove(Pictures() / removed);
    folder_.Write("pictures/icons/com.pebblefort.dice.jpg", "spoilt");
    std::string error;
    ASSERT_TRUE(MakeDemo(*database_, Pictures(), kDemoPackageName, log_, &error)) << error;
    EXPECT_EQ(Files(Pictures()), first);
    EXPECT_EQ(PostSettings(std::string(kDemoPackageName)), first_row);
    // The second run replaced the package's row instead of adding another.
    EXPECT_EQ(database_->SettingsRowCount(), 1);

    ASSERT_TRUE(MakeDemo(*database_, Pictures(), "com.example.other", log_, &error)) << error;
    EXPECT_EQ(database_->SettingsRowCount(), 2);
    const Json other = PostSettings("com.example.other");
    ASSERT_TRUE(other.is_array() && other.size() == 1u) << other;
    EXPECT_EQ(other[0]["packageName"], "com.example.other");
    // Both packages name the same big picture, and the folder below is unchanged: a further
    // package costs a row but no new files.
    EXPECT_EQ(other[0]["bigAd"], first_row[0]["bigAd"]);
    EXPECT_EQ(Files(Pictures()), first);
}

TEST(DemoPicturesNamedBy, EachFolderAndIdOnceWithEmptyItemsSkipped) {
    // The list holds a.one twice in the same folder, so it counts once. The id a.small is also the
    // small picture, but that one lies in icons, so moregames keeps its own entry.
    const auto named = PicturesNamedBy(Json::parse(
        R"({"bigAd":"a.big","smallAd":"a.small","moregamesAd":"|a.one||a.small|a.one|"})"));
    std::vector<std::string> seen;
    for (const DemoPicture& p : named) {
        // Turns each picture into a line of text, so one comparison covers folder, id, size and
        // order.
        seen.push_back(p.folder + "/" + p.id + " " + std::to_string(p.width) + "x" +
                       std::to_string(p.height));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"bigadlandscape/a.big 1280x720",
                                        "bigadportrait/a.big 720x1280", "icons/a.small 256x256",
                                        "moregames/a.one 256x256", "moregames/a.small 256x256"}));
    // An empty string, a number where text belongs and a list of bars alone each name no picture,
    // and none of them is an error.
    EXPECT_TRUE(
        PicturesNamedBy(Json::parse(R"({"bigAd":"","smallAd":3,"moregamesAd":"||"})")).empty());
}

}  // namespace
}  // namespace pf::settings_server
