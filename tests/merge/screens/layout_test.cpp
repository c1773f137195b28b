// What the merge game's screens look like with the numbers a long-time player reaches: numbers
// stay on one line inside their boxes, the level badge leaves the title and its caption free, the
// result panel shows nothing empty, and the tutorial's hint stays off the board's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/render/font_library.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

using nlohmann::json;

struct Box {
    double left, bottom, right, top;
};

Box Where(MergeSceneSession& s, const std::string& path) {
    const json r = s.Send({{"cmd", "locate"}, {"path", path}});
    EXPECT_TRUE(r.value("ok", false)) << path;
    if (!r.value("ok", false)) return {0, 0, 0, 0};
    const double x = r["x"], y = r["y"], w = r["w"], h = r["h"];
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Every label of `paths` keeps its text on one line inside its box.
void ExpectOnOneLine(MergeSceneSession& s, const std::vector<std::string>& paths) {
    FontLibrary fonts(s.engine().assetsPath());
    for (const std::string& path : paths) {
        GameObject* object = s.engine().GetSystem<Inspector>().FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        const ui::Text* text = object->GetComponent<ui::Text>();
        ASSERT_NE(text, nullptr) << path;
        EXPECT_FALSE(text->wrap) << path;
        const Box box = Where(s, path);
        EXPECT_LE(fonts.MeasureWidth(text->text(), text->font, text->fontSize),
                  box.right - box.left)
            << path << " \"" << text->text() << "\"";
    }
}

constexpr int kSevenDigits = 9999999;

TEST(ScreenLayout, SevenDigitNumbersStayOnOneLineInTheMenuTheHudAndTheResult) {
    MergeSceneSession s({.ints = {{"TUTORIALSHOWN", 1},
                                  {"HIGHSCORE", kSevenDigits},
                                  {"SPECIALPOINTS", kSevenDigits},
                                  {"LIFETIMESCORE", 998000}}});
    s.Frames(5);
    ASSERT_EQ(s.TextAt("Canvas/MainMenu/HighScore"), "9999999");
    ExpectOnOneLine(
        s, {"Canvas/MainMenu/HighScore", "Canvas/MainMenu/Coins", "Canvas/MainMenu/Level"});

    s.PlayFromMenu();
    ScoreHandler::instance->increaseScore(kSevenDigits);
    GameManager::instance->trashPrice = 99995;
    InGameGUI::instance->RefreshTrashPrice();
    s.Frames(2);
    ExpectOnOneLine(s, {"Canvas/HUD/HighScore", "Canvas/HUD/Coins", "Canvas/HUD/Score",
                        "Canvas/HUD/TrashPrice", "Canvas/HUD/HammerPrice"});
    // The top row: pause, cup and best score, logo, coin and coins, side by side.
    const char* row[] = {"PauseButton", "Cup", "HighScore", "Logo", "Coin", "Coins"};
    for (size_t i = 0; i + 1 < std::size(row); ++i) {
        const Box left = Where(s, std::string("Canvas/HUD/") + row[i]);
        const Box right = Where(s, std::string("Canvas/HUD/") + row[i + 1]);
        EXPECT_LE(left.right, right.left) << row[i] << " and " << row[i + 1];
    }

    GUIManager::instance->CloseInGameGUI();
    GUIManager::instance->ShowGameOverGUI();
    s.Frames(2);
    ExpectOnOneLine(s, {"Canvas/Result/Card/ScoreText", "Canvas/Result/Card/CoinsText",
                        "Canvas/Result/Card/HighScore", "Canvas/Result/Card/MergedText"});
}

// Each badge tier, the largest (level 60 and up) included, stays clear of the title above it
// and the "Level" caption under it.
TEST(ScreenLayout, TheLevelBadgeOfEveryTierLeavesTitleAndCaptionFree) {
    for (int level : {1, 10, 30, 59, 60, 66}) {
        SCOPED_TRACE(level);
        MergeSceneSession s({.ints = {{"LIFETIMESCORE", (level - 1) * 1000}}});
        s.Frames(5);
        ASSERT_EQ(s.TextAt("Canvas/MainMenu/Level"), std::to_string(level));
        const Box badge = Where(s, "Canvas/MainMenu/LevelBadge");
        const Box ring = Where(s, "Canvas/MainMenu/LevelRing");
        for (const char* other : {"Title", "LevelCaption", "HighScore"}) {
            const Box box = Where(s, std::string("Canvas/MainMenu/") + other);
            EXPECT_FALSE(Overlap(badge, box)) << other;
            EXPECT_FALSE(Overlap(ring, box)) << other;
        }
    }
}

TEST(ScreenLayout, TheResultPanelShowsNoRingThatNothingFills) {
    MergeSceneSession s({.ints = {{"TUTORIALSHOWN", 1}, {"LIFETIMESCORE", 2500}}});
    s.PlayFromMenu();
    GUIManager::instance->CloseInGameGUI();
    GUIManager::instance->ShowGameOverGUI();
    s.Frames(2);
    const json ring = s.Send({{"cmd", "locate"}, {"path", "Canvas/Result/Card/LevelRing"}});
    EXPECT_FALSE(ring.value("ok", false) && ring.value("active", false));
}

// The bomb's page opens while the bomb waits on its button under the panel: the page's hint to
// tap is not written across it, nor across the trash and hammer.
TEST(ScreenLayout, TheTutorialsHintToTapLiesOffTheBoardsButtons) {
    MergeSceneSession s({.ints = {{"TUTORIALSHOWN", 1}}});
    s.PlayFromMenu();
    GameManager::instance->skillCount = 1;
    s.Frames(2);
    GUIManager::instance->OpenMask();
    GUIManager::instance->ShowExplodeSkill();
    s.Frames(2);
    const Box hint = Where(s, "Canvas/Tutorial/TapToClose");
    const Box page = Where(s, "Canvas/Tutorial/Page3");
    EXPECT_GE(hint.bottom, page.bottom);
    EXPECT_LE(hint.top, page.top);
    // The bomb's button: one tile and a bit around its home.
    const json m = s.Merge();
    const double x = m["skillScreen"][0], y = m["skillScreen"][1];
    const double half = 0.55 * 1920 / 11;
    const Box bomb{x - half, y - half, x + half, y + half};
    EXPECT_FALSE(Overlap(hint, bomb));
    for (const char* button : {"Canvas/HUD/TrashButton", "Canvas/HUD/HammerButton"}) {
        EXPECT_FALSE(Overlap(hint, Where(s, button))) << button;
    }
}

// The game on other window shapes: a portrait window of any size, and landscape, which shows the
// portrait layout centred. Nothing overlaps, nothing leaves the screen, and the board lies
// between the HUD's top bar and its buttons.
struct WindowShape {
    int width, height;
};

class OtherWindowShapes : public ::testing::TestWithParam<WindowShape> {
protected:
    MergeSceneSession::Options Options(MergeSceneSession::StoredInts ints) const {
        MergeSceneSession::Options options;
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        options.ints = std::move(ints);
        return options;
    }
    // The portrait design area as it lies on this screen: the full height, or the full width
    // of a screen narrower than the design.
    Box Design() const {
        const double w = GetParam().width, h = GetParam().height;
        const double designW = std::min(w, h * 1080.0 / 1920.0);
        const double designH = std::min(h, w * 1920.0 / 1080.0);
        return {(w - designW) / 2, (h - designH) / 2, (w + designW) / 2, (h + designH) / 2};
    }
    void ExpectInside(const Box& box, const Box& area, const std::string& what) const {
        EXPECT_GE(box.left, area.left - 1) << what;
        EXPECT_GE(box.bottom, area.bottom - 1) << what;
        EXPECT_LE(box.right, area.right + 1) << what;
        EXPECT_LE(box.top, area.top + 1) << what;
    }
};

TEST_P(OtherWindowShapes, TheMenuKeepsItsPortraitLayoutWithoutOverlap) {
    MergeSceneSession s(
        Options({{"LIFETIMESCORE", 65000}, {"HIGHSCORE", 214748}, {"SPECIALPOINTS", 3000}}));
    s.Frames(5);
    const std::vector<std::string> parts = {
        "Logo",       "Title",       "LevelBadge",     "LevelCaption",
        "Cup",        "HighScore",   "Coin",           "Coins",
        "PlayButton", "StoreButton", "SettingsButton", "MoreGameButton"};
    std::vector<Box> boxes;
    for (const std::string& part : parts) {
        boxes.push_back(Where(s, "Canvas/MainMenu/" + part));
        ExpectInside(boxes.back(), Design(), part);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << parts[i] << " and " << parts[j];
        }
    }
}

TEST_P(OtherWindowShapes, TheBoardLiesBetweenTheHudsTopBarAndItsButtons) {
    MergeSceneSession s(Options({{"TUTORIALSHOWN", 1}}));
    s.PlayFromMenu();
    const json m = s.Merge();
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Half a tile (0.9 units) in pixels.
    const double half = 0.45 * GetParam().height / (2 * camera->orthographicSize);
    const json& tiles = m["tileScreen"];
    const double top = tiles[0][0][1].get<double>() + half;
    const double bottom = tiles[4][0][1].get<double>() - half;
    const double left = tiles[0][0][0].get<double>() - half;
    const double right = tiles[0][4][0].get<double>() + half;
    const Box board{left, bottom, right, top};
    ExpectInside(board, Design(), "board");
    EXPECT_LE(top, Where(s, "Canvas/HUD/TopBar").bottom) << "the top row is under the HUD";
    for (const char* part : {"TrashButton", "HammerButton", "PauseButton", "Score", "Coins"}) {
        const Box box = Where(s, std::string("Canvas/HUD/") + part);
        EXPECT_FALSE(Overlap(board, box)) << part;
        ExpectInside(box, Design(), part);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OtherWindowShapes,
                         ::testing::Values(WindowShape{700, 960}, WindowShape{540, 700},
                                           WindowShape{1280, 720}, WindowShape{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pf::merge
