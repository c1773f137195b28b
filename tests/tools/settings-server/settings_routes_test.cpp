/*
 * Tests what the routes answer: settings rows and games lists fetched by form posts, and pictures
 * fetched by path, whole or in ranges. The fixture fills a database and a pictures folder, adds
 * the routes to a loopback server and starts it, and the tests then talk to it through an HTTP
 * client. Many cases are about what must not come back: rows for hostile keys, files outside the
 * picture folders, or more bytes than a picture holds. The last test calls PicturePath directly,
 * without a server.
 */
#include "settings-server/settings_routes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tools/settings-server/serving.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::settings_server {
namespace {

using Json = nlohmann::ordered_json;

const char* const kRow = R"({"sno":1,"adsVisibility":1,"packageName":"com.maker.pebblefort",
    "bigAd":"com.maker.tiles","smallAd":"com.maker.dice","featureAd":"","exitAd":"",
    "moregamesAd":"com.maker.tiles|com.maker.dice","disableAdsVersions":"0.9","delayInAds":30,
    "adsNetworkPriority":0})";
const char* const kGames = R"([{"sno":1,"packageName":"com.maker.tiles","appStoreId":"11"},
    {"sno":2,"packageName":"com.maker.dice","appStoreId":"22"}])";

// The routes on a loopback server, over a database with one row and a games list, and a
// pictures folder with a file that must stay out of reach beside it.
class SettingsRoutesTest : public ::testing::Test {
protected:
    // The two SECRET files lie one and two levels above the icons folder, within reach of a path
    // that climbs by one or two "..". The server starts last, once the data and routes are ready.
    void SetUp() override {
        std::string error;
        database_ = SettingsDatabase::Open(folder_.PathOf("settings.db"),
                                           SettingsDatabase::Mode::CreateIfMissing, &error);
        ASSERT_NE(database_, nullptr) << error;
        ASSERT_TRUE(database_->PutSettingsRow("basicsettings", Json::parse(kRow), &error));
        ASSERT_TRUE(database_->PutGamesList("gamesdata", Json::parse(kGames), &error));
        folder_.Write("pictures/icons/com.maker.dice.jpg", "icon bytes");
        folder_.Write("pictures/moregames/com.maker.tiles.jpg", "tiles bytes");
        folder_.Write("pictures/secret.jpg", "SECRET");
        folder_.Write("secret.jpg", "SECRET");
        AddRoutes(server_.server(), *database_, folder_.path() / "pictures");
        ASSERT_TRUE(server_.Start());
    }

    httplib::Client Client() const { return httplib::Client("127.0.0.1", server_.port()); }

    // Expects status 200 for a missing row too, since the route reports that in the body as "Not
    // Found". The text "no answer" marks a failed connection, so it can't be mistaken for a reply.
    std::string PostSettings(const std::string& table, const std::string& package) {
        auto client = Client();
        const auto result =
            client.Post(std::string(kSettingsPath),
                        httplib::Params{{"tablename", table}, {"packageName", package}});
        if (!result) return "no answer";
        EXPECT_EQ(result->status, 200);
        return result->body;
    }

    // Destroyed in reverse order: the server stops being used before the database its routes refer
    // to, and the folder goes last.
    pf::testing::TempFolder folder_;
    std::unique_ptr<SettingsDatabase> database_;
    pf::testing::ServingSettingsServer server_;
};

TEST_F(SettingsRoutesTest, SettingsAnswerTheRowAsAOneRowArrayOrNotFound) {
    const std::string answer = PostSettings("basicsettings", "com.maker.pebblefort");
    const Json rows = Json::parse(answer);
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], Json::parse(kRow));

    EXPECT_EQ(PostSettings("basicsettings", "com.maker.unknown"), "Not Found");
    EXPECT_EQ(PostSettings("othertable", "com.maker.pebblefort"), "Not Found");
    auto client = Client();
    const auto no_fields = client.Post(std::string(kSettingsPath), httplib::Params{});
    ASSERT_TRUE(no_fields);
    EXPECT_EQ(no_fields->body, "Not Found");

    // A multipart form carries the same fields.
    const auto multipart = client.Post(
        std::string(kSettingsPath),
        httplib::MultipartFormDataItems{{"tablename", "basicsettings", "", ""},
                                        {"packageName", "com.maker.pebblefort", "", ""}});
    // Both encodings of the form must give the same bytes, so the body is compared with the
    // earlier url-encoded answer as it stands.
    ASSERT_TRUE(multipart);
    EXPECT_EQ(multipart->body, answer);
}

TEST_F(SettingsRoutesTest, SqlInjectionFindsNothingAndChangesNothing) {
    const std::string before = PostSettings("basicsettings", "com.maker.pebblefort");
    // Quotes, comment marks and statements are tried in the package name and in the table name.
    // The lone "%" would match every package if the lookup used LIKE.
    const std::vector<std::pair<std::string, std::string>> attempts = {
        {"basicsettings", "x' OR '1'='1"},
        {"basicsettings", "com.maker.pebblefort' --"},
        {"basicsettings", "'; DROP TABLE settings_rows; --"},
        {"basicsettings", "x'); DELETE FROM settings_rows; --"},
        {"basicsettings", "%"},
        {"basicsettings' OR '1'='1", "com.maker.pebblefort"},
        {"settings_rows; DROP TABLE games_lists", "com.maker.pebblefort"},
    };
    for (const auto& [table, package] : attempts) {
        SCOPED_TRACE(table + " / " + package);
        EXPECT_EQ(PostSettings(table, package), "Not Found");
    }
    // Counting rows and comparing both stored values shows that none of the attempts changed data
    // while answering "Not Found".
    EXPECT_EQ(database_->SettingsRowCount(), 1);
    EXPECT_EQ(PostSettings("basicsettings", "com.maker.pebblefort"), before);
    EXPECT_EQ(database_->GamesList("gamesdata"), Json::parse(kGames).dump());
}

TEST_F(SettingsRoutesTest, GamesListAnswersTheArrayInOrder) {
    auto client = Client();
    const auto list =
        client.Post(std::string(kGamesPath), httplib::Params{{"tablename", "gamesdata"}});
    ASSERT_TRUE(list);
    EXPECT_EQ(Json::parse(list->body), Json::parse(kGames));
    // This table name does exist, but for settings rows. The games route must not find it.
    const auto other =
        client.Post(std::string(kGamesPath), httplib::Params{{"tablename", "basicsettings"}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->body, "Not Found");
}

TEST_F(SettingsRoutesTest, PicturesAreServedOnlyFromTheirFolders) {
    auto client = Client();
    const auto icon = client.Get("/icons/com.maker.dice.jpg");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->body, "icon bytes");
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/jpeg");
    // No picture was stored in this folder, so the answer is a plain 404.
    const auto missing = client.Get("/bigadportrait/com.maker.dice.jpg");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    // The escapes decode to characters that matter in paths: %2F is a slash, %5C a backslash, %2E
    // a dot and %00 a NUL. "/icons/..%2Fsecret.jpg" therefore becomes "/icons/../secret.jpg" if it
    // is decoded before it is checked.
    for (const char* path :
         {"/icons/../secret.jpg", "/icons/..%2Fsecret.jpg", "/icons/..%2F..%2Fsecret.jpg",
          "/icons/%2E%2E", "/icons/..", "/moregames/.hidden.jpg", "/icons/a%5Csecret.jpg",
          "/icons/com.maker.dice.png", "/icons/.jpg", "/db/secret.jpg", "/pictures/secret.jpg",
          "/%2E%2E/secret.jpg", "/icons/%2Fsecret.jpg", "/icons/com.maker.dice.jpg%00.png"}) {
        SCOPED_TRACE(path);
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer);
        // Either status will do, because a path may be turned down as malformed or simply match
        // nothing. What counts is that SECRET never appears in the body.
        EXPECT_TRUE(answer->status == 400 || answer->status == 404) << answer->status;
        EXPECT_EQ(answer->body.find("SECRET"), std::string::npos);
    }
}

TEST_F(SettingsRoutesTest, PicturesAreRegularFilesThatResolveInsideTheirFolder) {
    namespace fs = std::filesystem;
    const fs::path icons = folder_.path() / "pictures" / "icons";
    // Every name here is a valid picture name, so checking the name alone would let them all
    // through. The links lead outside the pictures folder, one level up within it, to a real
    // picture in a sibling folder, to nothing, and to a folder.
    fs::create_symlink("/etc/passwd", icons / "passwd.jpg");
    fs::create_symlink(folder_.path() / "secret.jpg", icons / "beside.jpg");
    fs::create_symlink("../secret.jpg", icons / "up.jpg");
    fs::create_symlink("../moregames/com.maker.tiles.jpg", icons / "other-folder.jpg");
    fs::create_symlink("missing.jpg", icons / "dangling.jpg");
    fs::create_symlink(folder_.path(), icons / "folder-link.jpg");
    fs::create_directory(icons / "folder.jpg");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A server that opened it that way would hang, which the client's 5 s read timeout
    // below turns into a failure.
    ASSERT_EQ(mkfifo((icons / "fifo.jpg").c_str(), 0600), 0);
    fs::create_symlink("com.maker.dice.jpg", icons / "alias.jpg");

    auto client = Client();
    client.set_read_timeout(5, 0);
    for (const char* name :
         {"passwd", "beside", "up", "other-folder", "dangling", "folder-link", "folder", "fifo"}) {
        SCOPED_TRACE(name);
        const auto answer = client.Get("/icons/" + std::string(name) + ".jpg");
        ASSERT_TRUE(answer) << "no answer in time";
        EXPECT_EQ(answer->status, 404);
        EXPECT_EQ(answer->body, "Not Found");
    }
    // A link to a picture in the same folder is that picture.
    const auto alias = client.Get("/icons/alias.jpg");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->status, 200);
    EXPECT_EQ(alias->body, "icon bytes");
}

TEST_F(SettingsRoutesTest, RangesOfAPictureNeverAddUpToMoreThanThePicture) {
    std::string picture(1 << 20, '\0');
    // The pattern repeats only every 251 bytes, so a slice taken from a slightly wrong offset
    // differs from the expected one.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7 % 251);
    folder_.Write("pictures/bigadportrait/com.maker.tiles.jpg", picture);
    const auto get = [this](const std::string& ranges) {
        auto client = Client();
        return client.Get("/bigadportrait/com.maker.tiles.jpg", {{"Range", ranges}});
    };
    // Asks for the whole picture count times over: repeated(2) gives "bytes=0-1048575,0-1048575".
    const auto repeated = [](int count) {
        std::string header = "bytes=0-1048575";
        for (int i = 1; i < count; ++i) header += ",0-1048575";
        return header;
    };

    // Sent in full, 400 copies would come to 400 MiB. This many ranges get 416 with a short body
    // and the picture's size in Content-Range.
    const auto many = get(repeated(400));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->status, 416);
    EXPECT_EQ(many->get_header_value("Content-Range"), "bytes */1048576");
    EXPECT_LT(many->body.size(), 100u);

    // Sixteen copies are accepted but merge into one range, so the answer is a single part holding
    // the picture once.
    const auto overlapping = get(repeated(16));
    ASSERT_TRUE(overlapping);
    EXPECT_EQ(overlapping->status, 206);
    EXPECT_EQ(overlapping->get_header_value("Content-Range"), "bytes 0-1048575/1048576");
    EXPECT_EQ(overlapping->body, picture);

    // The ranges share bytes 150 to 199, so they merge into 100-299, which is 200 bytes.
    const auto one = get("bytes=100-199, 150-299");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 206);
    EXPECT_EQ(one->get_header_value("Content-Range"), "bytes 100-299/1048576");
    EXPECT_EQ(one->body, picture.substr(100, 200));

    // "-10" means the last ten bytes, and 1048576 - 10 gives 1048566 as their start. The ranges
    // stay apart, so the answer is multipart, with the parts in the order of their place in the
    // picture and not as requested.
    const auto two = get("bytes=-10,0-9");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->status, 206);
    const std::string boundary = "pebblefort-picture-part";
    EXPECT_EQ(two->get_header_value("Content-Type"), "multipart/byteranges; boundary=" + boundary);
    const std::string expected =
        "--" + boundary +
        "\r\nContent-Type: image/jpeg\r\nContent-Range: bytes 0-9/1048576\r\n\r\n" +
        picture.substr(0, 10) + "\r\n--" + boundary +
        "\r\nContent-Type: image/jpeg\r\nContent-Range: bytes 1048566-1048575/1048576\r\n\r\n" +
        picture.substr(1048566) + "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(two->body, expected);

    const auto past_the_end = get("bytes=2000000-");
    ASSERT_TRUE(past_the_end);
    EXPECT_EQ(past_the_end->status, 416);
}

TEST(SettingsPicturePath, OnlyPlainJpgNamesInKnownFolders) {
    const std::filesystem::path root = "/srv/pictures";
    EXPECT_EQ(PicturePath(root, "bigadlandscape", "com.maker.tiles.jpg"),
              root / "bigadlandscape" / "com.maker.tiles.jpg");
    EXPECT_TRUE(PicturePath(root, "icons", "Game_2-b.jpg").has_value());
    // Folder names are matched by exact case. A file name is refused for a separator, a leading
    // dot, two dots in a row, a space, a non-ASCII letter or an ending other than .jpg.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"icons", "../x.jpg"}, {"icons", ".."},       {"icons", "a/b.jpg"}, {"icons", "a\\b.jpg"},
        {"icons", ".x.jpg"},   {"icons", "a..b.jpg"}, {"icons", "x.png"},   {"icons", ""},
        {"Icons", "x.jpg"},    {"..", "x.jpg"},       {"db", "x.jpg"},      {"icons", "x y.jpg"},
        {"icons", "é.jpg"},    {"icons", "/etc.jpg"},
    };
    for (const auto& [folder, file] : refused) {
        SCOPED_TRACE(folder + "/" + file);
        EXPECT_FALSE(PicturePath(root, folder, file).has_value());
    }
}

}  // namespace
}  // namespace pf::settings_server
