// The puzzle's home screen and board scene played through the engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/play/game_controller.h"
#include "puzzle/play/pop_up.h"
#include "puzzle/play/puzzle_scene_fixture.h"
#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

using testing::PuzzleScene;

class PuzzleScenesTest : public PuzzleScene {};

TEST_F(PuzzleScenesTest, TheHomeScreensButtonsOpenTheBoardAtTheirDifficulty) {
    ASSERT_TRUE(engine().LoadSceneNow("PuzzleHome"));
    Step();
    Tap("Hard");
    // The tap asks for a scene change, and one more frame is run so that the board scene is active
    // before it is checked.
    Step();
    ASSERT_EQ(engine().activeSceneName(), "Slidora");
    EXPECT_EQ(GameController::currDifficulty, GameController::Difficulty::Hard);
    EXPECT_EQ(controller().currLevel, 1);
    EXPECT_EQ(GameController::GameBoard, Puzzle::HardPuzzles()[0]);
    EXPECT_EQ(Section()["difficulty"], "Hard");

    // Left in hint mode with a move made.
    Tap("Hint");
    ASSERT_TRUE(WaitForHint());
    FollowHint();
    ASSERT_FALSE(GameController::blockpositionList.empty());
    Tap("Home");
    Step();
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    // The difficulty is static and outlives the scene, so the Easy button below has to overwrite
    // Hard.
    EXPECT_EQ(GameController::currDifficulty, GameController::Difficulty::Hard);

    ASSERT_TRUE(engine().LoadSceneNow("PuzzleHome"));
    Step();
    Tap("Easy");
    Step();
    ASSERT_EQ(engine().activeSceneName(), "Slidora");
    EXPECT_EQ(GameController::GameBoard, Puzzle::EasyPuzzles()[0]);
    // The first visit ended in hint mode with a move in the history. Both are static, so this
    // passes only if opening the board resets them.
    EXPECT_FALSE(GameController::HintMode);
    EXPECT_TRUE(GameController::blockpositionList.empty());
    EXPECT_EQ(GameController::TotalMove, 0);
    EXPECT_EQ(Section()["MaxLevel"], 14);
    // Every block takes drags again: Easy 1's block 5 may go one row down.
    Slide(5, 1);
    EXPECT_EQ(GameController::GameBoard.Blocks()[5], Block(BlockOrientation::Vertical, 4, 1, 2));
    // Both numbers start from zero again: one slide gives a count of 1 and a history of 1, with
    // nothing carried over from the Hard game.
    EXPECT_EQ(Section()["TotalMove"], 1);
    EXPECT_EQ(Section()["history"], 1);
}

TEST_F(PuzzleScenesTest, TheBackKeyGoesHomeFromBothScreens) {
    for (const char* scene : {"PuzzleHome", "Slidora"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine().LoadSceneNow(scene));
        // The scene runs a few frames before the key arrives. Two more frames follow it, so that
        // the key is read and the scene change has taken place.
        Step(3);
        engine().input().QueueKey(KeyCode::Escape);
        Step(2);
        EXPECT_EQ(engine().activeSceneIndex(), 0);
    }
}

TEST_F(PuzzleScenesTest, WhileAPopUpIsShownBlocksAndButtonsIgnoreThePointer) {
    OpenBoard(GameController::Difficulty::Easy);
    GameObject* backdrop = engine().CreateObject("Backdrop");
    GameObject* panel = engine().CreateObject("Panel");
    // The panel is switched off while the component is added, so that TransBG is already set when
    // the pop-up becomes active.
    panel->SetActive(false);
    panel->AddComponent<PopUp>()->TransBG = backdrop;
    panel->SetActive(true);

    // Both actions are possible on Easy 1, as the second half shows by repeating them with the
    // panel hidden. Only the pop-up can be the reason that nothing changes here.
    Slide(5, 1);
    Tap("Next");
    EXPECT_EQ(GameController::GameBoard, Puzzle::EasyPuzzles()[0]);
    EXPECT_EQ(controller().currLevel, 1);
    EXPECT_EQ(GameController::TotalMove, 0);

    panel->SetActive(false);
    Slide(5, 1);
    EXPECT_EQ(GameController::TotalMove, 1);
    Tap("Next");
    EXPECT_EQ(controller().currLevel, 2);
}

// Tall phones are narrower than the board's portrait design: the whole board and the buttons
// stay on screen, and the counters stay above the board.
TEST_F(PuzzleScenesTest, TheBoardAndButtonsFitScreensOfAnyShape) {
    struct Case {
        int width, height;
    };
    // Width divided by height runs from 0.375 for 720x1920 to about 0.73 for 1400x1920, on both
    // sides of the 0.5625 of 1080x1920.
    for (const Case c : {Case{1080, 1920}, Case{886, 1920}, Case{720, 1920}, Case{1400, 1920}}) {
        // The size is set before the board is opened, so that the scene is laid out for it from
        // its first frame.
        engine().SetScreenSize(c.width, c.height);
        OpenBoard(GameController::Difficulty::Easy);
        Step();
        const Inspector& inspector = engine().GetSystem<Inspector>();
        // Screen rectangles have their origin at the bottom left, so y + height is the upper edge.
        // The upper bounds allow half a pixel for rounding.
        const auto onScreen = [&](const Rect& r) {
            return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(c.width) + 0.5f &&
                   r.y + r.height <= static_cast<float>(c.height) + 0.5f;
        };
        float boardTop = 0;
        // Easy 1 reaches both sides: the key block in column 0 and block 6 ending in column 5.
        for (const Ref<GameObject>& block : GameController::gameObjs) {
            const Rect r = inspector.ScreenRect(*block.get());
            EXPECT_TRUE(onScreen(r)) << c.width << "x" << c.height << " block " << block->name;
            // Keeps the highest upper edge of the blocks, which the lower edge of the level label
            // must clear below.
            boardTop = std::max(boardTop, r.y + r.height);
        }
        for (const char* button : {"Previous", "Next", "Home", "Undo"}) {
            const GameObject* object = inspector.FindByPath(button);
            ASSERT_NE(object, nullptr) << button;
            EXPECT_TRUE(onScreen(inspector.ScreenRect(*object))) << c.width << " " << button;
        }
        const GameObject* level = inspector.FindByPath("Canvas/Level");
        ASSERT_NE(level, nullptr);
        EXPECT_GT(inspector.ScreenRect(*level).y, boardTop) << c.width << "x" << c.height;
    }
}

TEST_F(PuzzleScenesTest, TheLabelsShowTheLevelAndTheMoveCount) {
    OpenBoard(GameController::Difficulty::Medium);
    Tap("Next");
    Tap("Hint");
    ASSERT_TRUE(WaitForHint());
    FollowHint();
    // Hint mode starts the counter at 1 and one followed hint raises it to 2, so the label shows 2
    // after a single move.
    ASSERT_EQ(GameController::TotalMove, 2);
    const nlohmann::json objects = Dump()["objects"];
    std::string level, moves;
    for (const nlohmann::json& root : objects) {
        // Only direct children of the root Canvas are searched. A label that is absent or has no
        // text leaves an empty string, which fails the comparisons below.
        if (root["name"] != "Canvas") continue;
        for (const nlohmann::json& child : root["children"]) {
            if (child["name"] == "Level") level = child.value("text", "");
            if (child["name"] == "Moves") moves = child.value("text", "");
        }
    }
    EXPECT_EQ(level, "2");
    EXPECT_EQ(moves, "2");
}

}  // namespace
}  // namespace pf::puzzle
