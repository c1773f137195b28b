// What the merge game's screens look like with the numbers a long-time player reaches: numbers
// stay on one line inside their boxes, the level badge leaves the title and its caption free, the
// result panel shows nothing empty, and the tutorial's hint stays off the board's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/board/game_manager.h"
#include "merge/board/score_handler.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/core/game_object.h"
#include "platform/headless/inspector.h"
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

}  // namespace
}  // namespace pf::merge
