/*
 * Runs the start scene against local servers and checks what the answers for the settings row and
 * the games list leave in the statics of OrbSettings and OrbGames. Some tests use the settings
 * server's own database and routes, others a server with fixed, failing or endless answers. The
 * fixture collects the notified texts in settingsTold and gamesTold, and the tests wait for both
 * before they read rows, lists and log. As the results live in statics, the last test checks that
 * an engine clears them when it starts and when it ends.
 */
#include "crosspromo/orb_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "crosspromo/orb_games.h"
#include "crosspromo/start_scene_fixture.h"
#include "platform/core/inspector.h"
#include "platform/net/http_client.h"
#include "platform/net/loopback.h"
#include "settings-server/settings_database.h"
#include "settings-server/settings_routes.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::crosspromo {
namespace {

using pf::crosspromo::testing::BaseUrl;
using pf::crosspromo::testing::BuiltInRow;
using pf::crosspromo::testing::StartSceneRun;
using pf::testing::LoopbackServer;
using ::testing::HasSubstr;

// The same text is stored in the database, sent as a fixed answer and parsed for comparison, so
// one change here reaches all three. Its packageName must be the one the start scene asks for by
// default, or the lookup answers "Not Found".
const char* const kServerRow = R"({"sno":3,"adsVisibility":1,"packageName":"com.maker.pebblefort",
    "bigAd":"com.maker.tiles","smallAd":"com.maker.dice","featureAd":"f","exitAd":"e",
    "moregamesAd":"com.maker.tiles|com.maker.dice","disableAdsVersions":"0.9","delayInAds":30,
    "adsNetworkPriority":2})";

OrbBasicGameSettingsData ServerRow() {
    OrbBasicGameSettingsData row;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and compiles only in functions
    // that return void.
    EXPECT_TRUE(RecordFromJson(nlohmann::json::parse(kServerRow), row, error)) << error;
    return row;
}

// The settings server's own database and routes, on loopback.
class SettingsServer {
public:
    SettingsServer() {
        std::string error;
        database_ = settings_server::SettingsDatabase::Open(
            folder_.PathOf("settings.db"), settings_server::SettingsDatabase::Mode::CreateIfMissing,
            &error);
        EXPECT_NE(database_, nullptr) << error;
    }
    // The routes were given the database by reference, so they must stop answering before it goes.
    ~SettingsServer() { server_.Stop(); }
    // Stores the row in the table that the app names in its form, tablename=basicsettings. A
    // failed ASSERT leaves just this function: the calling test is marked as failed but runs on.
    void PutRow(const char* row) {
        std::string error;
        ASSERT_TRUE(
            database_->PutSettingsRow("basicsettings", nlohmann::ordered_json::parse(row), &error))
            << error;
    }
    void PutGames(const char* games) {
        std::string error;
        ASSERT_TRUE(
            database_->PutGamesList("gamesdata", nlohmann::ordered_json::parse(games), &error))
            << error;
    }
    // Adds the routes before the server starts to listen, and reads the port for the address only
    // once it runs.
    std::string Start() {
        settings_server::AddRoutes(server_.server(), *database_, folder_.path() / "pictures");
        EXPECT_TRUE(server_.Start());
        return BaseUrl(server_.port());
    }

private:
    // Members go in reverse order: the server, then the database, and last the folder that holds
    // the database's file.
    pf::testing::TempFolder folder_;
    std::unique_ptr<settings_server::SettingsDatabase> database_;
    LoopbackServer server_;
};

TEST(RemoteSettings, GoodAnswerPutsTheServersRowInForceAndFetchesTheGamesList) {
    SettingsServer server;
    server.PutRow(kServerRow);
    server.PutGames(R"([{"sno":1,"packageName":"com.maker.tiles","appStoreId":"11"},
                        {"sno":2,"packageName":"com.maker.dice","appStoreId":"22"}])");
    const std::string base = server.Start();
    StartSceneRun run(base);

    // The built-in row is in force from the first frame until the answer arrives.
    run.engine().StepFrames(1);
    // On loopback the answer may already be in after one frame. The built-in row is checked only
    // while no answer has been told, which keeps the test from depending on timing.
    if (run.settingsTold.empty()) {
        EXPECT_EQ(OrbSettings::basicSettings, BuiltInRow());
    }

    ASSERT_TRUE(run.StepUntilBothAnswered());
    // Comparing the whole list also proves that the listeners were told just once.
    EXPECT_EQ(run.settingsTold, std::vector<std::string>{"Success"});
    EXPECT_EQ(run.gamesTold, std::vector<std::string>{"Success"});
    EXPECT_EQ(OrbSettings::basicSettings, ServerRow());
    ASSERT_EQ(OrbGames::gamesList.gamesdata.size(), 2u);
    EXPECT_EQ(OrbGames::gamesList.gamesdata[1].appStoreId, "22");
    EXPECT_EQ(OrbSettings::dbLink, base + "db/");
    EXPECT_TRUE(run.log.Contains("Response:[{"));
    EXPECT_TRUE(run.log.Contains("Form upload complete! [{"));

    const nlohmann::json section = run.engine().GetSystem<Inspector>().Dump()["settings"];
    EXPECT_EQ(section["basicSettings"], nlohmann::json::parse(kServerRow));
    EXPECT_EQ(section["lastSettingsNotify"], "Success");
    // The dump reduces the games list to its package names, in the list's order.
    EXPECT_EQ(section["gamesList"], (nlohmann::json{"com.maker.tiles", "com.maker.dice"}));
    EXPECT_EQ(section["dbLink"], base + "db/");
}

TEST(RemoteSettings, UnknownPackageKeepsTheBuiltInRowAndStillTellsSuccess) {
    SettingsServer server;
    server.PutRow(kServerRow);
    StartSceneRun run(server.Start(), {{"app", {{"packageName", "com.maker.other"}}}});
    ASSERT_TRUE(run.StepUntilBothAnswered());
    EXPECT_EQ(run.settingsTold, std::vector<std::string>{"Success"});
    // The server answers with the text "Not Found", which counts as a success but brings no row,
    // so the row in force stays.
    EXPECT_EQ(OrbSettings::basicSettings, BuiltInRow());
    // No games were put: that answer is "Not Found" too, an empty list and "Success".
    EXPECT_EQ(run.gamesTold, std::vector<std::string>{"Success"});
    EXPECT_TRUE(OrbGames::gamesList.gamesdata.empty());
    EXPECT_TRUE(run.log.Contains("Response:Not Found"));
    EXPECT_FALSE(run.log.Contains("Form upload complete!"));
}

// A server whose two scripts answer fixed texts, recording what they were sent.
class FixedAnswerServer {
public:
    // The handlers keep copies of the answers, since the parameters end with the constructor. They
    // also hold this, so the object has to stay where it is while the server runs.
    FixedAnswerServer(std::string settingsAnswer, std::string gamesAnswer) {
        server_.server().Post(
            "/db/getgamesettings.php",
            [this, settingsAnswer](const httplib::Request& request, httplib::Response& response) {
                Record(request);
                response.set_content(settingsAnswer, "text/html");
            });
        server_.server().Post(
            "/db/getmoregames.php",
            [this, gamesAnswer](const httplib::Request& request, httplib::Response& response) {
                Record(request);
                response.set_content(gamesAnswer, "text/html");
            });
        EXPECT_TRUE(server_.Start());
    }
    std::string base() const { return BaseUrl(server_.port()); }

    struct Received {
        std::string path, contentType, body;
        httplib::Params fields;
    };
    // Hands out a copy made under the lock, so a test can sort and read it while the server may
    // still be recording.
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        received_.push_back(
            {request.path, request.get_header_value("Content-Type"), request.body, request.params});
    }
    // Guards received_, which the server's handlers fill on other threads than the one the test
    // reads from.
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    // Declared last and so destroyed first, before the list and the mutex that its handlers use.
    LoopbackServer server_;
};

// {"a":{"a":...}} of about `bytes`: brackets would be removed, braces are not.
std::string NestedAnswer(std::size_t bytes) {
    std::string text;
    // A level costs 6 bytes, 5 for {"a": and 1 for its closing brace. For 1048576 bytes that gives
    // 174762 levels and, with the 1 in the middle, a text of 1048573 bytes.
    const std::size_t depth = bytes / 6;
    text.reserve(depth * 6 + 2);
    for (std::size_t i = 0; i < depth; ++i) text += R"({"a":)";
    text += "1";
    text.append(depth, '}');
    return text;
}

TEST(RemoteSettings, AnswersAreReadThroughTheBracketRemoval) {
    const OrbBasicGameSettingsData server = ServerRow();
    // Braces that are opened and never closed: invalid JSON, and deep enough to exhaust the stack
    // of a parser that calls itself for each level.
    const std::string deep(100000, '{');
    struct Case {
        const char* name;
        std::string answer;
        bool rowReplaced;
        bool success;
    };
    // Without brackets a one-row array equals the bare object, two rows become two objects with a
    // comma between them, and "only brackets" becomes empty text. The nul case states its length,
    // 11, because the literal would otherwise end at the nul. Spaces after a value are legal JSON,
    // so between the two padded rows, one at kMaxAnswerBytes and one a byte longer, the size alone
    // decides.
    const std::vector<Case> cases = {
        {"one-row array", std::string("[") + kServerRow + "]", true, true},
        {"bare object", kServerRow, true, true},
        {"not found inside other text", "<b>Not Found</b>", false, true},
        {"invalid JSON", "{\"sno\":", false, false},
        {"two rows", std::string("[") + kServerRow + "," + kServerRow + "]", false, false},
        {"empty array", "[]", false, false},
        {"empty text", "", false, false},
        {"only brackets", "]]][[[", false, false},
        {"wrong member type", R"([{"sno":"three"}])", false, false},
        {"int out of range", R"([{"sno":1e300}])", false, false},
        {"deep nesting", deep, false, false},
        {"nul bytes", std::string("[{\"sno\":\0}]", 11), false, false},
        {"a row padded to the most a settings answer may hold",
         std::string(kServerRow) +
             std::string(OrbSettings::kMaxAnswerBytes - std::strlen(kServerRow), ' '),
         true, true},
        {"a megabyte nested deep", NestedAnswer(std::size_t{1} << 20), false, false},
        {"one byte too many",
         std::string(kServerRow) +
             std::string(OrbSettings::kMaxAnswerBytes + 1 - std::strlen(kServerRow), ' '),
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The games answer is the same in every case, so differences come from the settings
        // answer.
        FixedAnswerServer fixed(c.answer, "Not Found");
        StartSceneRun run(fixed.base());
        ASSERT_TRUE(run.StepUntilBothAnswered());
        // An ASSERT, because the lines below read the first element.
        ASSERT_EQ(run.settingsTold.size(), 1u);
        EXPECT_EQ(run.settingsTold[0] == "Success", c.success) << run.settingsTold[0];
        // A refused answer must leave the built-in row whole, without any member taken over from
        // the text that failed.
        EXPECT_EQ(OrbSettings::basicSettings, c.rowReplaced ? server : BuiltInRow());
        if (!c.success) {
            EXPECT_TRUE(run.log.Contains(LogLevel::Error, run.settingsTold[0]));
        }
    }
}

TEST(RemoteSettings, RequestsCarryTheFormFieldsEncoded) {
    // Each odd character has a meaning in a form body: "&" separates fields, "=" ends a name and
    // "+" stands for a blank. Left as they are, the server would read a cut-off name and a field
    // too many.
    const std::string package = "com.maker pebble & fort=1+ü日本";
    FixedAnswerServer fixed("Not Found", "Not Found");
    StartSceneRun run(fixed.base(), {{"app", {{"packageName", package}}}});
    ASSERT_TRUE(run.StepUntilBothAnswered());

    auto received = fixed.received();
    ASSERT_EQ(received.size(), 2u);
    // The two requests may arrive in either order. Sorted by path, getgamesettings comes before
    // getmoregames, which gives the indexes used below.
    std::sort(received.begin(), received.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    const auto& settings = received[0];
    EXPECT_EQ(settings.path, "/db/getgamesettings.php");
    EXPECT_THAT(settings.contentType, HasSubstr("application/x-www-form-urlencoded"));
    // Compares the raw body for the exact encoding and order of the fields. The decoded fields are
    // checked after it, to show that the server gets the original name back.
    EXPECT_EQ(settings.body,
              "tablename=basicsettings&packageName=" + net::EncodeFormComponent(package));
    ASSERT_EQ(settings.fields.count("packageName"), 1u);
    EXPECT_EQ(settings.fields.find("packageName")->second, package);
    EXPECT_EQ(settings.fields.find("tablename")->second, "basicsettings");

    const auto& games = received[1];
    EXPECT_EQ(games.path, "/db/getmoregames.php");
    EXPECT_EQ(games.body, "tablename=gamesdata");

    // Asking again for another package sends that one.
    ASSERT_TRUE(OrbSettings::instance);
    // Both earlier requests are answered by now, so the last one received has to be this one.
    OrbSettings::instance->FetchGameData("com.maker.second");
    ASSERT_TRUE(run.StepUntil([&] { return run.settingsTold.size() == 2; }));
    EXPECT_EQ(fixed.received().back().fields.find("packageName")->second, "com.maker.second");
}

TEST(RemoteSettings, GamesListAnswersKeepTheirArrays) {
    {
        FixedAnswerServer fixed(
            "Not Found", R"([{"sno":1,"packageName":"com.maker.tiles","appStoreId":"[11]"}])");
        StartSceneRun run(fixed.base());
        ASSERT_TRUE(run.StepUntilBothAnswered());
        EXPECT_EQ(run.gamesTold, std::vector<std::string>{"Success"});
        ASSERT_EQ(OrbGames::gamesList.gamesdata.size(), 1u);
        // Removing brackets from the whole answer would have turned this string into "11", so the
        // games list must be read with its brackets kept.
        EXPECT_EQ(OrbGames::gamesList.gamesdata[0].appStoreId, "[11]");
    }
    FixedAnswerServer broken("Not Found", "[{\"sno\":");
    StartSceneRun run(broken.base());
    ASSERT_TRUE(run.StepUntilBothAnswered());
    ASSERT_EQ(run.gamesTold.size(), 1u);
    // The wording comes from the parser, so the test asks only that it is not "Success".
    EXPECT_NE(run.gamesTold[0], "Success");
    EXPECT_TRUE(OrbGames::gamesList.gamesdata.empty());
}

TEST(RemoteSettings, NetworkAndHttpErrorsTellTheErrorAndKeepTheRow) {
    LoopbackServer failing;
    // The pattern matches any path, so the settings and the games list both get this answer.
    failing.server().Post(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("server broke", "text/plain");
    });
    ASSERT_TRUE(failing.Start());

    LoopbackServer large;
    large.server().Post(".*", [](const httplib::Request&, httplib::Response& response) {
        // Two mebibytes with a good status, so the size is the one reason to refuse the answer.
        response.set_content(std::string((std::size_t{2} << 20), 'x'), "text/plain");
    });
    ASSERT_TRUE(large.Start());

    LoopbackServer looping;
    looping.server().Post(".*", [](const httplib::Request& request, httplib::Response& response) {
        // Redirects to the same path without end. Status 307 keeps the method, so the client posts
        // again and comes back to this handler, while a client may turn a 302 into a GET.
        response.set_redirect(request.path, 307);
    });
    ASSERT_TRUE(looping.Start());

    pf::testing::SilentServer silent;

    struct Case {
        const char* name;
        std::string base;
        const char* error;
        nlohmann::json settings;
    };
    // Only the silent server needs settings of its own: a total timeout of 300 ms, so the case
    // ends soon instead of waiting for the default.
    const std::vector<Case> cases = {
        {"HTTP 500", BaseUrl(failing.port()), "HTTP 500", {}},
        {"refused", BaseUrl(pf::testing::ClosedPort()), "Couldn't connect to server", {}},
        {"never answers",
         BaseUrl(silent.port()),
         "Timeout was reached",
         {{"net", {{"totalTimeoutMs", 300}}}}},
        {"body over the limit", BaseUrl(large.port()), "Response body too large", {}},
        {"redirect loop", BaseUrl(looping.port()), "Too many redirects", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSceneRun run(c.base, c.settings);
        ASSERT_TRUE(run.StepUntilBothAnswered());
        ASSERT_EQ(run.settingsTold.size(), 1u);
        // Looks for the error as a part of the text, so details around it may change.
        EXPECT_THAT(run.settingsTold[0], HasSubstr(c.error));
        ASSERT_EQ(run.gamesTold.size(), 1u);
        EXPECT_THAT(run.gamesTold[0], HasSubstr(c.error));
        EXPECT_EQ(OrbSettings::basicSettings, BuiltInRow());
        EXPECT_TRUE(run.log.Contains(LogLevel::Error, run.settingsTold[0]));
        // The notified text has to agree in three places: the listeners, the error log and the
        // inspector's dump.
        EXPECT_EQ(run.engine().GetSystem<Inspector>().Dump()["settings"]["lastSettingsNotify"],
                  run.settingsTold[0]);
    }
}

TEST(RemoteSettings, ReturningToTheStartSceneKeepsTheRowAndItsListeners) {
    FixedAnswerServer fixed(std::string("[") + kServerRow + "]", "Not Found");
    StartSceneRun run(fixed.base());
    ASSERT_TRUE(run.StepUntilBothAnswered());
    OrbSettings* kept = OrbSettings::instance.get();
    ASSERT_NE(kept, nullptr);

    ASSERT_TRUE(run.engine().LoadScene("Start"));
    run.engine().StepFrames(3);
    // The same address means that the first OrbSettings lived through the load and was not
    // replaced by another with equal values.
    EXPECT_EQ(OrbSettings::instance.get(), kept);
    EXPECT_EQ(OrbSettings::basicSettings, ServerRow());
    // The games list is asked for again by the new scene; the settings are not.
    ASSERT_TRUE(run.StepUntil([&] { return run.gamesTold.size() == 2; }));
    EXPECT_EQ(run.settingsTold.size(), 1u);
}

// What one run leaves in the statics: a row, links, listeners and a list.
void FillCrossPromotionStatics() {
    // Writes the statics directly, which works without an engine; the test calls this once before
    // any engine exists.
    OrbSettings::basicSettings = ServerRow();
    OrbSettings::dbLink = "x";
    OrbSettings::lastSettingsNotify = "Success";
    OrbSettings::GameSettingsFetchNotifies.Subscribe([](const std::string&) {});
    OrbGames::termsOfUseUrl = "https://example.org/terms";
    // An empty item is enough, because the check afterwards only asks whether the list is empty.
    OrbGames::gamesList.gamesdata.push_back({});
    OrbGames::MoreGamesFetchNotifies.Subscribe([](const std::string&) {});
}

void ExpectFreshCrossPromotionStatics() {
    // Fresh means a default record here, not the built-in row, which comes into force only when
    // the start scene runs.
    EXPECT_EQ(OrbSettings::basicSettings, OrbBasicGameSettingsData{});
    EXPECT_TRUE(OrbSettings::dbLink.empty());
    EXPECT_TRUE(OrbSettings::lastSettingsNotify.empty());
    EXPECT_EQ(OrbSettings::GameSettingsFetchNotifies.size(), 0u);
    EXPECT_TRUE(OrbGames::termsOfUseUrl.empty());
    EXPECT_TRUE(OrbGames::gamesList.gamesdata.empty());
    EXPECT_EQ(OrbGames::MoreGamesFetchNotifies.size(), 0u);
}

TEST(RemoteSettings, EveryEngineStartsAndEndsAFreshRun) {
    FillCrossPromotionStatics();
    auto engine = std::make_unique<Engine>();
    {
        SCOPED_TRACE("a new engine");
        ExpectFreshCrossPromotionStatics();
    }
    // Filled a second time, because the new engine has just emptied the statics. Without this the
    // check after the reset would pass even if the engine's end cleared nothing.
    FillCrossPromotionStatics();
    engine.reset();
    // Lasts to the end of the test, so failures below are told apart from those of the first
    // check.
    SCOPED_TRACE("an engine that went");
    ExpectFreshCrossPromotionStatics();
}

}  // namespace
}  // namespace pf::crosspromo
