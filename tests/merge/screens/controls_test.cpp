// The controls a player sees on the merge game's screens: each one does something the player can
// see, and a link control opens what its label names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "merge/screens/gui_manager.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/ui/button.h"

namespace pf::merge {
namespace {

using nlohmann::json;

constexpr const char* kLinks = R"({"links": {
    "store": "market://details?id=test.app",
    "storeWeb": "https://store.test/app",
    "developerPage": "https://store.test/developer",
    "facebook": "https://social.test/page",
    "instagram": "https://photos.test/page",
    "feedbackMail": "mailto:feedback@test.example"}})";

MergeSceneSession::Options WithLinks() {
    MergeSceneSession::Options options;
    options.ints = {{"TUTORIALSHOWN", 1}};
    options.settingsJson = kLinks;
    return options;
}

// Name paths of the usable buttons under `root`.
void CollectButtons(Transform* t, const std::string& path, std::vector<std::string>& out) {
    for (Transform* child : t->children()) {
        GameObject* object = child->gameObject();
        if (!object->activeInHierarchy()) continue;
        const std::string childPath = path + "/" + object->name;
        if (auto* button = object->GetComponent<ui::Button>();
            button != nullptr && button->IsInteractable()) {
            out.push_back(childPath);
        }
        CollectButtons(child, childPath, out);
    }
}

// What a player can see or keep: the screens, the objects shown and their texts, links opened,
// stored settings and the sound.
json Seen(MergeSceneSession& s) {
    const json state = s.Send({{"cmd", "dump"}})["state"];
    return {{"scene", state["scene"]},
            {"objects", state["objects"]},
            {"panels", state["merge"]["panels"]},
            {"prefs", s.Send({{"cmd", "prefs"}})["prefs"]},
            {"links", s.engine().GetSystem<LinkOpener>().opened()},
            {"volume", AudioListener::volume()}};
}

struct Screen {
    const char* name;
    const char* root;
    std::function<void(MergeSceneSession&)> open;
    size_t minimumButtons;
};

void OpenMenu(MergeSceneSession& s) {
    s.Frames(5);
}
// The result panel as the end of a game leaves it, without playing the game to its end.
void OpenResult(MergeSceneSession& s) {
    s.PlayFromMenu();
    GUIManager::instance->CloseInGameGUI();
    GUIManager::instance->ShowGameOverGUI();
    s.Frames(5);
}
void OpenSettings(MergeSceneSession& s) {
    s.Frames(5);
    s.Click("Canvas/MainMenu/SettingsButton");
    s.Frames(40);
}
void OpenStore(MergeSceneSession& s) {
    s.Frames(5);
    s.Click("Canvas/MainMenu/StoreButton");
    s.Frames(40);
}

class ScreenControls : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenControls, EveryShownButtonDoesSomethingThePlayerCanSee) {
    const Screen& screen = GetParam();
    std::vector<std::string> buttons;
    {
        MergeSceneSession s(WithLinks());
        screen.open(s);
        Transform* root = s.engine().GetSystem<Inspector>().FindByPath(screen.root)->transform();
        CollectButtons(root, screen.root, buttons);
    }
    ASSERT_GE(buttons.size(), screen.minimumButtons);
    for (const std::string& path : buttons) {
        MergeSceneSession s(WithLinks());
        screen.open(s);
        s.Frames(30);
        const json before = Seen(s);
        ASSERT_TRUE(s.Click(path)) << path;
        s.Frames(40);
        EXPECT_NE(Seen(s), before) << path << " only made a sound, or nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenControls,
                         ::testing::Values(Screen{"Menu", "Canvas/MainMenu", OpenMenu, 4},
                                           Screen{"Result", "Canvas/Result", OpenResult, 5},
                                           Screen{"Settings", "Canvas/Settings", OpenSettings, 7},
                                           Screen{"Store", "Canvas/Store", OpenStore, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu offers no box that stays empty on this system.
TEST(ScreenControls, TheMenuShowsNoFriendsBoxWithoutFriends) {
    MergeSceneSession s(WithLinks());
    s.Frames(5);
    for (const char* path : {"Canvas/MainMenu/FriendsButton", "Canvas/MainMenu/FriendRank"}) {
        const json where = s.Send({{"cmd", "locate"}, {"path", path}});
        EXPECT_FALSE(where.value("ok", false) && where.value("active", false)) << where.dump();
    }
}

// A settings control opens the page its label names.
TEST(ScreenControls, EachSettingsLinkOpensWhatItsLabelNames) {
    struct Case {
        const char* button;
        const char* label;  // the button's text, or the caption under an icon
        const char* link;
    } cases[] = {
        {"ContactButton", "Contact us", "mailto:feedback@test.example"},
        {"RateButton", "Rate us", "https://store.test/app"},
        {"StorePageButton", "Store page", "market://details?id=test.app"},
        {"FacebookButton", "Our page", "https://social.test/page"},
        {"InstagramButton", "Photos", "https://photos.test/page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MergeSceneSession s(WithLinks());
        OpenSettings(s);
        const std::string path = std::string("Canvas/Settings/Body/") + c.button;
        const std::string text = s.TextAt(path + "/Text");
        EXPECT_EQ(text.empty() ? s.TextAt(path + "/Caption") : text, c.label);
        ASSERT_TRUE(s.Click(path));
        s.Frames(2);
        const std::vector<std::string>& opened = s.engine().GetSystem<LinkOpener>().opened();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front(), c.link);
    }
}

}  // namespace
}  // namespace pf::merge
