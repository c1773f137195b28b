/*
 * Runs OrbInHouseAds against a local picture server and checks which pictures it asks for, which
 * entry each one lands in and what a failure leaves behind. A settings row, handed over by the run
 * or fetched by OrbSettings, makes the component build its entries and start downloads, and
 * stepping the engine brings the answers in. The server can hold an answer back, which lets tests
 * change or destroy things while a picture is on the way. The instances and the settings notifier
 * are static, so the last test also checks that they end with their engine.
 */
#include "crosspromo/orb_in_house_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/orb_bridge.h"
#include "crosspromo/in_house_fixture.h"
#include "crosspromo/orb_settings.h"
#include "crosspromo/record.h"
#include "platform/app/app_settings.h"
#include "platform/render/sprite_registry.h"
#include "platform/ui/text.h"

namespace pf::crosspromo {

// Found by the matchers' messages through the entry's namespace.
void PrintTo(const OrbInHouseAds::EntryView& v, std::ostream* os) {
    *os << "{" << v.id << ", " << v.folder << ", " << v.hasPicture << "}";
}

namespace {

using pf::crosspromo::testing::InHouseRun;
using pf::crosspromo::testing::kAppVersion;
using pf::crosspromo::testing::PictureDeclaring;
using pf::crosspromo::testing::PictureFile;
using pf::crosspromo::testing::PictureServer;
using pf::crosspromo::testing::ShowingRow;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using View = OrbInHouseAds::EntryView;

// The sizes differ, 8 by 4 against 4 by 8, so a sprite's width tells which of the two pictures it
// holds.
const std::string kRed = PictureFile(8, 4, {255, 0, 0, 255});
const std::string kBlue = PictureFile(4, 8, {0, 0, 255, 255});

// Every picture of ShowingRow("a|b") on the server.
void PutAll(PictureServer& server) {
    // Folder and id together make the address: this picture is served as
    // /bigadlandscape/com.maker.tiles.jpg.
    server.Put("bigadlandscape", "com.maker.tiles", kRed);
    server.Put("bigadportrait", "com.maker.tiles", kBlue);
    server.Put("icons", "com.maker.dice", kRed);
    server.Put("moregames", "a", kRed);
    server.Put("moregames", "b", kBlue);
}

TEST(InHouseAds, RowsThatSwitchThemOffDownloadNothing) {
    struct Case {
        const char* name;
        OrbBasicGameSettingsData row;
        bool disableAds;
    };
    // Both switched-off rows start from one that does download and change a single field, so that
    // field alone explains the missing requests.
    OrbBasicGameSettingsData off = ShowingRow("a|b");
    off.adsVisibility = 0;
    OrbBasicGameSettingsData thisVersion = ShowingRow("a|b");
    thisVersion.disableAdsVersions = kAppVersion;
    const std::vector<Case> cases = {
        {"adsVisibility 0", off, true},
        {"the app's version switched off", thisVersion, true},
        // No row at all: nothing is decided.
        {"no row", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureServer server;
        PutAll(server);
        InHouseRun run(server.base());
        run.Tell(c.row);
        // Enough frames for a wrongly started download to show up at the server before its list of
        // requests is read.
        run.engine().StepFrames(30);
        EXPECT_EQ(run.ads().disableAds, c.disableAds);
        EXPECT_TRUE(run.ads().Entries().empty());
        EXPECT_EQ(run.ads().pendingDownloads(), 0u);
        EXPECT_TRUE(server.requested().empty());
        // Shows that the notification was handled, so the empty results above come from a decision
        // and not from a row that went unheard.
        EXPECT_TRUE(run.log.Contains("Server Call Back Success"));
    }
}

TEST(InHouseAds, TheSettingsServersRowStartsTheDownloadsOfEveryEntry) {
    PictureServer server;
    PutAll(server);
    // "a||b|" splits into "a", "", "b" and "", and the entries expected below are just a and b, so
    // empty parts must be skipped.
    server.PutRow(nlohmann::ordered_json::parse(RecordToJson(ShowingRow("a||b|")).dump()));
    InHouseRun run(server.base());
    run.engine().CreateObject("OrbSettings")->AddComponent<OrbSettings>([&](OrbSettings& s) {
        s.gameSettingsLink = server.base();
        s.jsonPrefix = "{\"basicSettings\":";
        s.basicGameSettings.basicSettings.packageName = "com.maker.pebblefort";
    });
    // The app's own package name, which the row is stored under.
    run.engine().GetSystem<AppSettings>().LoadText(
        R"({"app":{"packageName":"com.maker.pebblefort"}})", "test settings");

    // Nothing is pending before the row arrives, so waiting for the downloads alone could end too
    // early. The entries appearing is the sign that they have started.
    ASSERT_TRUE(run.StepUntil([&] { return !run.ads().Entries().empty(); }));
    ASSERT_TRUE(run.StepUntilDownloaded());
    EXPECT_FALSE(run.ads().disableAds);
    // The entries have a fixed order: landscape, portrait, icon, then the row's list. The requests
    // below are compared without order, since downloads running side by side may reach the server
    // in any order.
    EXPECT_THAT(run.ads().Entries(),
                ElementsAre(View{"com.maker.tiles", "bigadlandscape", true},
                            View{"com.maker.tiles", "bigadportrait", true},
                            View{"com.maker.dice", "icons", true}, View{"a", "moregames", true},
                            View{"b", "moregames", true}));
    EXPECT_THAT(
        server.requested(),
        UnorderedElementsAre("/db/getgamesettings.php", "/bigadlandscape/com.maker.tiles.jpg",
                             "/bigadportrait/com.maker.tiles.jpg", "/icons/com.maker.dice.jpg",
                             "/moregames/a.jpg", "/moregames/b.jpg"));
    // Each picture is a sprite of its own.
    SpriteRegistry& sprites = run.engine().GetSystem<SpriteRegistry>();
    // Landscape and portrait share the id com.maker.tiles, so the folder has to be part of the
    // sprite's name. Widths 4 and 8 show that neither picture took the other's place.
    const InHouseAdsData& portrait = run.ads().bigAdDataPortrait;
    EXPECT_EQ(portrait.sprite, "inhouse/bigadportrait/com.maker.tiles");
    ASSERT_TRUE(sprites.Find(portrait.sprite).has_value());
    EXPECT_EQ(sprites.Find(portrait.sprite)->image->width, 4);
    EXPECT_EQ(sprites.Find(run.ads().bigAdData.sprite)->image->width, 8);
    EXPECT_EQ(run.ads().moregamesAdData[1].sprite, "inhouse/moregames/b");
}

TEST(InHouseAds, PicturesLandInTheirEntriesInWhateverOrderTheyArrive) {
    PictureServer server;
    PutAll(server);
    // Holding back the answer for a makes the later entry b finish first.
    server.Hold("/moregames/a.jpg");
    InHouseRun run(server.base());
    run.Tell(ShowingRow("a|b"));
    ASSERT_TRUE(run.StepUntil([&] { return server.WasRequested("/moregames/a.jpg"); }));
    // Of the five downloads just the held one is left, so the other four, b among them, have
    // already landed.
    ASSERT_TRUE(run.StepUntil([&] { return run.ads().pendingDownloads() == 1; }));
    EXPECT_FALSE(run.ads().moregamesAdData[0].hasPicture());
    EXPECT_TRUE(run.ads().moregamesAdData[1].hasPicture());

    server.Release("/moregames/a.jpg");
    ASSERT_TRUE(run.StepUntilDownloaded());
    ASSERT_EQ(run.ads().moregamesAdData.size(), 2u);
    EXPECT_EQ(run.ads().moregamesAdData[0].appId, "a");
    EXPECT_EQ(run.ads().moregamesAdData[0].sprite, "inhouse/moregames/a");
    EXPECT_EQ(run.ads().moregamesAdData[1].sprite, "inhouse/moregames/b");
}

TEST(InHouseAds, APictureThatCannotBeHadLeavesItsEntryEmptyWithOneWarning) {
    PictureServer server;
    PutAll(server);
    server.Put("moregames", "text", "this is not a picture");
    // This one is refused for its pixel count, while the text above is refused for not being a
    // picture at all.
    server.Put("moregames", "vast", PictureDeclaring(5000));
    InHouseRun run(server.base());
    run.Tell(ShowingRow("missing|text|a|vast"));
    ASSERT_TRUE(run.StepUntilDownloaded());

    // The big ads and the icon have entries too, so the four of the list are looked for as a
    // subset.
    EXPECT_THAT(run.ads().Entries(),
                ::testing::IsSupersetOf(
                    {View{"missing", "moregames", false}, View{"text", "moregames", false},
                     View{"a", "moregames", true}, View{"vast", "moregames", false}}));
    struct Case {
        const char* id;
        const char* error;
    };
    for (const Case& c : {Case{"missing", "HTTP 404"}, Case{"text", "Response is not a picture"},
                          Case{"vast", "Picture has too many pixels"}}) {
        SCOPED_TRACE(c.id);
        const std::string line = std::string("moregames/") + c.id + " not loaded: " + c.error;
        int count = 0;
        for (const LogLine& logged : run.log.Lines()) {
            // Counts the lines that name the entry in any wording, so a second message with
            // another text would also break the count of one. The blank after the id keeps a
            // longer id with the same beginning from matching.
            if (logged.text.find(std::string("moregames/") + c.id + " ") != std::string::npos) {
                EXPECT_EQ(logged.level, LogLevel::Warning);
                EXPECT_THAT(logged.text, HasSubstr(line));
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
    }
    // One warning for each of the three failing ids, so the pictures that did load add none.
    EXPECT_EQ(run.log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(run.log.Count(LogLevel::Error), 0);
}

TEST(InHouseAds, AFailedDownloadWithACompletionCallsItBack) {
    PictureServer server;
    InHouseRun run(server.base());
    // The server holds no pictures, so the row's own downloads fail and are over before the test
    // sets up its entry.
    run.Tell(ShowingRow(""));
    ASSERT_TRUE(run.StepUntilDownloaded());
    // The sprite name is a leftover on purpose: it lets the check right after LoadImage see that
    // the call itself drops the old picture, before an answer arrives.
    run.ads().moregamesAdData = {{.sprite = "stale", .appId = "missing"}};

    // The facade hands toasts to the interface once it forwards at all.
    const auto toast = [&] {
        return run.Find("OrbUI/ToastMsg/Text")->GetComponent<ui::Text>()->text();
    };
    // Sends a known toast to find out whether toasts reach the interface. The last expectation
    // depends on it: the message about the missing id if they do, an empty text if not.
    ads::OrbBridge::ToastMessage("probe");
    const bool forwarded = toast() == "probe";

    int called = 0;
    // The completion has to run on failure as well, and exactly once, or a caller waiting for it
    // would wait forever.
    run.ads().LoadImage(run.ads().moregamesAdData[0], "moregames", "missing", [&] { ++called; });
    // Until the answer the entry has no picture; a failure leaves it so.
    EXPECT_FALSE(run.ads().moregamesAdData[0].hasPicture());
    ASSERT_TRUE(run.StepUntilDownloaded());
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(run.ads().moregamesAdData[0].hasPicture());
    EXPECT_TRUE(run.log.Contains(LogLevel::Warning, "moregames/missing not loaded: HTTP 404"));
    EXPECT_EQ(toast(), forwarded ? "Image not found for \nmissing" : "");
}

TEST(InHouseAds, AnEntryReplacedOrGoneWhileItsPictureIsOnTheWayIsNotWritten) {
    PictureServer server;
    PutAll(server);
    server.Put("moregames", "new", kBlue);
    server.Hold("/moregames/a.jpg");
    {
        SCOPED_TRACE("a new row replaces the entries");
        InHouseRun run(server.base());
        run.Tell(ShowingRow("a"));
        // Waits until the request has reached the server, so that the entry is replaced with its
        // picture really on the way.
        ASSERT_TRUE(run.StepUntil([&] { return server.WasRequested("/moregames/a.jpg"); }));
        run.Tell(ShowingRow("new"));
        server.Release("/moregames/a.jpg");
        ASSERT_TRUE(run.StepUntilDownloaded());
        // More frames after the last counted download, in case the answer for the old entry is
        // still to be handled.
        run.engine().StepFrames(10);
        EXPECT_THAT(run.ads().moregamesAdData,
                    ::testing::Truly([](const std::vector<InHouseAdsData>& entries) {
                        return entries.size() == 1 && entries[0].appId == "new" &&
                               entries[0].sprite == "inhouse/moregames/new";
                    }));
        // The late picture must not even be registered as a sprite, beyond not being written to
        // the new entry.
        EXPECT_FALSE(run.engine().GetSystem<SpriteRegistry>().Has("inhouse/moregames/a"));
    }
    // The release above let this address go, so the second case has to hold it again.
    server.Hold("/moregames/a.jpg");
    {
        SCOPED_TRACE("the component goes");
        InHouseRun run(server.base());
        run.Tell(ShowingRow("a"));
        ASSERT_TRUE(run.StepUntil([&] { return server.WasRequested("/moregames/a.jpg"); }));
        // Takes effect within the call, so the instance can be expected empty on the next line
        // without stepping a frame.
        DestroyImmediate(run.engine().FindActive("OrbInHouseAds"));
        EXPECT_FALSE(OrbInHouseAds::instance);
        server.Release("/moregames/a.jpg");
        // Counts frames instead of waiting for the downloads, because the component that knows
        // their number is gone.
        run.engine().StepFrames(30);
        EXPECT_FALSE(run.engine().GetSystem<SpriteRegistry>().Has("inhouse/moregames/a"));
    }
}

TEST(InHouseAds, TheIdStaysOneSegmentOfThePicturesAddress) {
    PictureServer server;
    InHouseRun run(server.base());
    // Put into the address as it stands, the first id would climb out of moregames with "..",
    // start a query at "?" and lose its end at "#". The second brings a blank and a slash. Each
    // must be encoded as one segment.
    run.Tell(ShowingRow("../db/getgamesettings.php?x=#|a b/c"));
    ASSERT_TRUE(run.StepUntilDownloaded());
    // The server decodes the path it was sent: the whole id arrived inside it.
    EXPECT_THAT(server.requested(),
                UnorderedElementsAre(
                    "/bigadlandscape/com.maker.tiles.jpg", "/bigadportrait/com.maker.tiles.jpg",
                    "/icons/com.maker.dice.jpg", "/moregames/../db/getgamesettings.php?x=#.jpg",
                    "/moregames/a b/c.jpg"));
}

TEST(InHouseAds, OneLivesAcrossSceneLoadsAndEveryEngineStartsWithoutOne) {
    PictureServer server;
    PutAll(server);
    auto engine = std::make_unique<Engine>();
    // Every load of this scene creates both objects again, so the second load makes duplicates
    // that have to give way to the first ones. The scene refers to server, which is declared
    // before the engine and so outlives it.
    engine->RegisterScene("Promo", 0, [&](Engine& e) {
        e.CreateObject("OrbInHouseAds")->AddComponent<OrbInHouseAds>([&](OrbInHouseAds& a) {
            a.imglink = server.base();
        });
        CreateOrbUI(e);
    });
    ASSERT_TRUE(engine->LoadSceneNow("Promo"));
    // Plain pointers are kept to compare identity: after the second load the instances must be
    // these same objects, not equal new ones.
    OrbInHouseAds* ads = OrbInHouseAds::instance.get();
    OrbUI* orbUi = OrbUI::instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(orbUi, nullptr);
    ASSERT_TRUE(engine->LoadScene("Promo"));
    engine->StepFrames(3);
    EXPECT_EQ(OrbInHouseAds::instance.get(), ads);
    EXPECT_EQ(OrbUI::instance.get(), orbUi);
    int roots = 0;
    // Counts the root objects, because instance pointing to the first OrbUI would not reveal a
    // second one left in the scene.
    for (const GameObject* root : engine->roots()) roots += root->name == "OrbUI" ? 1 : 0;
    EXPECT_EQ(roots, 1);
    // The kept one still hears the settings.
    OrbSettings::basicSettings = ShowingRow("a");
    // Notify carries just the text "Success". The listener takes the row from
    // OrbSettings::basicSettings, so the row has to be set before.
    OrbSettings::GameSettingsFetchNotifies.Notify("Success");
    EXPECT_EQ(ads->moregamesAdData.size(), 1u);

    // From here on ads and orbUi point to destroyed objects, so only the statics are looked at.
    engine.reset();
    EXPECT_FALSE(OrbInHouseAds::instance);
    EXPECT_FALSE(OrbUI::instance);
    EXPECT_EQ(OrbSettings::GameSettingsFetchNotifies.size(), 0u);
}

}  // namespace
}  // namespace pf::crosspromo
