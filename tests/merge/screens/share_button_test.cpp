// The result panel's share button shares a capture of the screen through the share sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "device/screenshot_handler.h"
#include "merge/screens/game_over_gui.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/ui/image.h"

namespace pf::merge {
namespace {

using nlohmann::json;

// The result panel is opened directly through GUIManager instead of by playing a round to its end,
// so the test depends on the share button alone.
TEST(ResultShareButton, WritesThePictureAndHandsTheChooserTheIntent) {
    MergeSceneSession::Options options;
    options.ints = {{"TUTORIALSHOWN", 1}};
    MergeSceneSession s(options);
    s.PlayFromMenu();
    GUIManager::instance->CloseInGameGUI();
    GUIManager::instance->ShowGameOverGUI();
    s.Frames(30);
    s.Send({{"cmd", "dump"}});  // the calls so far are not the share's

    const std::string picture = s.engine().persistentDataPath() + "/screenshot.png";
    // Without this check a picture left over from before would let the later test for the file
    // pass.
    ASSERT_FALSE(std::filesystem::exists(picture));
    ASSERT_TRUE(s.Click("Canvas/Result/ShareButton"));
    // Leaves frames for the capture to be written and the chooser to be started before the results
    // are read.
    s.Frames(12);

    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
    const json device = s.Send({{"cmd", "dump"}})["state"]["device"];
    const std::string text = "I scored big in Pebble Dice! Can you beat me?";
    EXPECT_EQ(device["share"]["file"], picture);
    EXPECT_EQ(device["share"]["text"], text);
    EXPECT_EQ(device["share"]["type"], "image/png");
    EXPECT_EQ(device["share"]["title"], "");
    EXPECT_EQ(s.engine().GetSystem<LinkOpener>().opened().back(), "file://" + picture);

    // Compares the names in call order, repeats included: the first putExtra follows EXTRA_STREAM
    // and the second follows EXTRA_TEXT.
    json members = json::array();
    for (const json& call : device["javaCalls"]) members.push_back(call["member"]);
    EXPECT_EQ(members, (json{"<init>", "ACTION_SEND", "setAction", "parse", "EXTRA_STREAM",
                             "putExtra", "setType", "EXTRA_TEXT", "putExtra", "currentActivity",
                             "createChooser", "startActivity"}));
    // Counting from 0, entry 8 is the second putExtra, the one that carries the message. An added
    // or dropped call earlier in the list shifts this index.
    EXPECT_EQ(device["javaCalls"][8]["args"], (json{"android.intent.extra.TEXT", text}));
}

// The second result panel shows the thumbnail's capture once there is one, and says so when there
// is none.
TEST(ResultShareButton, TheSecondResultPanelShowsACaptureAsItsThumbnail) {
    // Each pass builds its own session, so the capture of one cannot show up in the other.
    for (const bool captured : {false, true}) {
        SCOPED_TRACE(captured);
        MergeSceneSession s;
        s.Frames(5);
        if (captured) {
            device::ScreenshotHandler* handler = device::ScreenshotHandler::instance.get();
            ASSERT_NE(handler, nullptr);
            handler->StartCoroutine(handler->grabScreenshot());
            s.Frames(1);
            // Stops here if one frame gave no capture; otherwise the sprite check below would fail
            // without showing which half went wrong.
            ASSERT_FALSE(handler->screenshot.empty());
        }
        GameObject* panel = s.engine().GetSystem<Inspector>().FindByPath("Canvas/GameOver");
        ASSERT_NE(panel, nullptr);
        panel->GetComponent<GameOverGUI>()->Activate();
        s.Frames(2);
        const std::string sprite =
            panel->transform()->Find("Screenshot")->gameObject()->GetComponent<ui::Image>()->sprite;
        // The sprite name must be empty exactly when nothing was captured.
        EXPECT_EQ(sprite.empty(), !captured);
        // The count is exact: one error when the capture is missing, and none when it is there, so
        // an unrelated error logged in the session fails the test too.
        EXPECT_EQ(s.log().Count(LogLevel::Error), captured ? 0 : 1);
    }
}

}  // namespace
}  // namespace pf::merge
