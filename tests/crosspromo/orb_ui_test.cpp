/*
 * Checks the in-house promotion as the player meets it: the big ad, the toast, and the list of
 * more games with the door to the maker's store page. The big ad and list tests put small pictures
 * on a PictureServer, tell the run a row of settings and step frames until the downloads are over.
 * They then click buttons by object path and read the results from the object tree, the log and
 * the list of opened links. The order matters, since a big ad asked for before its picture has
 * arrived does not show.
 */
#include "crosspromo/orb_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/google_admob_controller.h"
#include "ads/orb_bridge.h"
#include "crosspromo/in_house_fixture.h"
#include "crosspromo/orb_games.h"
#include "crosspromo/orb_more_games.h"
#include "platform/adsdk/ad_sdk.h"
#include "platform/app/application.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::crosspromo {
namespace {

using ads::OrbBridge;
using pf::crosspromo::testing::InHouseRun;
using pf::crosspromo::testing::PictureFile;
using pf::crosspromo::testing::PictureServer;
using pf::crosspromo::testing::ShowingRow;

const std::string kPicture = PictureFile(6, 6, {10, 200, 90, 255});
constexpr const char* kStore = "https://store.example/apps?id=";

// Serves the big ad in both orientations, so a test may pick either screen shape, and an icon for
// a second app.
void PutBigAndIcon(PictureServer& server) {
    server.Put("bigadlandscape", "com.maker.tiles", kPicture);
    server.Put("bigadportrait", "com.maker.tiles", kPicture);
    server.Put("icons", "com.maker.dice", kPicture);
}

// A missing object counts as not active, and so does an active one under an inactive parent.
bool Active(InHouseRun& run, const std::string& path) {
    GameObject* object = run.Find(path);
    return object != nullptr && object->activeInHierarchy();
}

// The list belongs to the run's engine and grows as links open, so a comparison covers the whole
// run so far, in order.
const std::vector<std::string>& Opened(InHouseRun& run) {
    return run.engine().GetSystem<LinkOpener>().opened();
}

TEST(BigAd, ShowsTheScreensOrientationOnceItsPictureArrivedAndClosesByItsButton) {
    struct Case {
        const char* name;
        int width, height;
        const char* shown;
        const char* other;
        const char* picture;
        const char* sprite;
        const char* notLoaded;
    };
    const Case cases[] = {
        {"portrait", 1080, 1920, "OrbUI/BigAdPortrait", "OrbUI/BigAdLandscape",
         "/bigadportrait/com.maker.tiles.jpg", "inhouse/bigadportrait/com.maker.tiles",
         "Big Add Not loaded at Portrait"},
        {"landscape", 1920, 1080, "OrbUI/BigAdLandscape", "OrbUI/BigAdPortrait",
         "/bigadlandscape/com.maker.tiles.jpg", "inhouse/bigadlandscape/com.maker.tiles",
         "Big Add Not loaded at Landscape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureServer server;
        PutBigAndIcon(server);
        // With this one picture held back, the wait below ends when a single download is still
        // pending, which fixes the moment between settings received and picture ready.
        server.Hold(c.picture);
        InHouseRun run(server.base(), c.width, c.height);
        OrbBridge::urlPlayStore = kStore;
        run.Tell(ShowingRow(""));
        ASSERT_TRUE(run.StepUntil([&] { return run.ads().pendingDownloads() == 1; }));

        // Before its picture: nothing shows, the banner is left alone.
        run.orbUi().ShowBigAd();
        EXPECT_FALSE(run.orbUi().IsBigAdActive());
        EXPECT_FALSE(Active(run, c.shown));
        EXPECT_TRUE(run.log.Contains(LogLevel::Info, c.notLoaded));

        server.Release(c.picture);
        ASSERT_TRUE(run.StepUntilDownloaded());
        run.orbUi().ShowBigAd();
        run.engine().StepFrames(1);
        EXPECT_TRUE(run.orbUi().IsBigAdActive());
        EXPECT_TRUE(Active(run, c.shown));
        EXPECT_FALSE(Active(run, c.other));
        const std::string shown = c.shown;
        auto* picture = run.Find(shown + "/Card/Picture")->GetComponent<ui::Image>();
        // The sprite's name is the server's path for the picture without its .jpg ending, under
        // "inhouse".
        EXPECT_EQ(picture->sprite, c.sprite);

        // The picture and the download button open the promoted app's store page.
        run.Click(shown + "/Card/Picture");
        run.Click(shown + "/Card/DownloadButton");
        EXPECT_EQ(Opened(run), (std::vector<std::string>{std::string(kStore) + "com.maker.tiles",
                                                         std::string(kStore) + "com.maker.tiles"}));

        run.Click(shown + "/Card/ButtonCloseBigAd");
        EXPECT_FALSE(run.orbUi().IsBigAdActive());
        EXPECT_FALSE(Active(run, "OrbUI/BigAdPortrait"));
        EXPECT_FALSE(Active(run, "OrbUI/BigAdLandscape"));
    }
}

TEST(BigAd, ClosingRestoresTheBannerOnlyIfOneWasVisibleWhenItOpened) {
    for (const bool bannerShown : {false, true}) {
        SCOPED_TRACE(bannerShown ? "a banner was shown" : "no banner");
        PictureServer server;
        PutBigAndIcon(server);
        InHouseRun run(server.base());
        ads::GoogleAdMobController::android_Banner_Id = "unit-banner";
        auto* controller = run.engine()
                               .CreateObject("GoogleAdMobController")
                               ->AddComponent<ads::GoogleAdMobController>();
        run.Tell(ShowingRow(""));
        ASSERT_TRUE(run.StepUntilDownloaded());
        if (bannerShown) {
            OrbBridge::ShowBanner();
            ASSERT_TRUE(run.StepUntil([] { return OrbBridge::IsBannerVisible(); }));
        }

        run.orbUi().ShowBigAd();
        // What is remembered is whether a banner was visible at the moment of opening, before the
        // ad hides it.
        EXPECT_EQ(run.orbUi().loadBannerOnClose, bannerShown);
        EXPECT_FALSE(OrbBridge::IsBannerVisible());
        // Shown again while it shows: the banner is hidden by now, and what is remembered is
        // still what was visible before the first showing.
        run.orbUi().ShowBigAd();
        // Recording again here would store false, because the ad itself has hidden the banner, and
        // closing would then not bring it back.
        EXPECT_EQ(run.orbUi().loadBannerOnClose, bannerShown);

        run.Click("OrbUI/BigAdPortrait/Card/ButtonCloseBigAd");
        EXPECT_FALSE(run.orbUi().IsBigAdActive());
        // A banner that was there comes back as a new one once it has loaded; none comes
        // otherwise.
        EXPECT_EQ(controller->bannerView != adsdk::kNoAd, bannerShown);
        // 90 frames are 1.5 s, time enough for the new banner to load and show.
        run.engine().StepFrames(90);
        EXPECT_EQ(OrbBridge::IsBannerVisible(), bannerShown);
    }
}

// Each message starts the two seconds anew. If the first one's timer still ran, the toast would
// vanish at frame 120, before the check at frame 150.
TEST(Toast, HidesTwoSecondsAfterTheLastMessage) {
    PictureServer server;
    InHouseRun run(server.base());
    const auto text = [&] {
        return run.Find("OrbUI/ToastMsg/Text")->GetComponent<ui::Text>()->text();
    };
    EXPECT_FALSE(Active(run, "OrbUI/ToastMsg"));

    run.orbUi().ShowToastMsg("first");
    EXPECT_TRUE(Active(run, "OrbUI/ToastMsg"));
    EXPECT_EQ(text(), "first");
    run.engine().StepFrames(60);
    run.orbUi().ShowToastMsg("second");
    run.engine().StepFrames(90);  // 2.5 s after the first, 1.5 s after the second
    EXPECT_TRUE(Active(run, "OrbUI/ToastMsg"));
    EXPECT_EQ(text(), "second");
    // This makes 121 frames since the second message, one more than the 120 that two seconds take.
    run.engine().StepFrames(31);
    EXPECT_FALSE(Active(run, "OrbUI/ToastMsg"));
}

TEST(MoreGames, TheListHasAnIconForEachEntryWithAPictureOpeningItsStorePage) {
    PictureServer server;
    server.Put("moregames", "a", kPicture);
    server.Put("moregames", "c", kPicture);
    InHouseRun run(server.base());
    OrbBridge::urlPlayStore = kStore;
    // The entries are separated by bars. No picture was put for the middle one, so its download
    // fails, yet the wait for downloads still ends and the other two keep their order.
    run.Tell(ShowingRow("a|missing|c"));
    ASSERT_TRUE(run.StepUntilDownloaded());

    GameObject* canvas = ui::CreateCanvas(run.engine(), "Page");
    AddMoreGamesPage(canvas->transform(), ui::Layout::Stretch());
    run.engine().StepFrames(2);
    const std::string content = "Page/MoreGames/GameList/Viewport/Content";
    std::vector<std::string> icons;
    for (const Transform* child : run.Find(content)->transform()->children()) {
        // Inactive children are left out, since the player would not see them.
        if (child->gameObject()->activeSelf()) icons.push_back(child->gameObject()->name);
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"Game_a", "Game_c"}));
    GameObject* icon = run.Find(content + "/Game_c");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<ui::Image>()->sprite, "inhouse/moregames/c");
    // An icon put under a canvas can pick up a scale from its new parent; it has to stay at 1 to
    // keep its laid-out size.
    EXPECT_EQ(icon->transform()->localScale(), (Vector3{1, 1, 1}));

    run.Click(content + "/Game_c");
    EXPECT_EQ(Opened(run), std::vector<std::string>{std::string(kStore) + "c"});
    run.Click("Page/MoreGames/ButtonCloseMoreGames");
    EXPECT_EQ(run.Find("Page/MoreGames"), nullptr);
}

TEST(MoreGames, TheDoorLogsTheOrientationAndOpensTheMakersStorePage) {
    PictureServer server;
    InHouseRun run(server.base(), 1920, 1080);
    // This address is opened exactly as it stands, unlike urlPlayStore, which gets an app's name
    // appended.
    OrbGames::urlPlayStoreAccount = "https://store.example/developer?id=maker";
    run.orbUi().ShowMoreGames();
    EXPECT_TRUE(run.log.Contains(LogLevel::Info, "Screen Orientation Landscape"));
    EXPECT_EQ(Opened(run), std::vector<std::string>{"https://store.example/developer?id=maker"});
    EXPECT_FALSE(run.orbUi().IsPortrait());
}

}  // namespace
}  // namespace pf::crosspromo
