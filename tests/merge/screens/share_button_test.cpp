// The result panel's share button shares a capture of the screen through the share sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "merge/screens/gui_manager.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/app/application.h"

namespace pf::merge {
namespace {

using nlohmann::json;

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
    ASSERT_FALSE(std::filesystem::exists(picture));
    ASSERT_TRUE(s.Click("Canvas/Result/ShareButton"));
    s.Frames(12);

    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
    const json device = s.Send({{"cmd", "dump"}})["state"]["device"];
    const std::string text = "I scored big in Pebble Dice! Can you beat me?";
    EXPECT_EQ(device["share"]["file"], picture);
    EXPECT_EQ(device["share"]["text"], text);
    EXPECT_EQ(device["share"]["type"], "image/png");
    EXPECT_EQ(device["share"]["title"], "");
    EXPECT_EQ(s.engine().GetSystem<LinkOpener>().opened().back(), "file://" + picture);

    json members = json::array();
    for (const json& call : device["javaCalls"]) members.push_back(call["member"]);
    EXPECT_EQ(members, (json{"<init>", "ACTION_SEND", "setAction", "parse", "EXTRA_STREAM",
                             "putExtra", "setType", "EXTRA_TEXT", "putExtra", "currentActivity",
                             "createChooser", "startActivity"}));
    EXPECT_EQ(device["javaCalls"][8]["args"], (json{"android.intent.extra.TEXT", text}));
}

}  // namespace
}  // namespace pf::merge
