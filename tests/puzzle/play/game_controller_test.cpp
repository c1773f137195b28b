/*
 * Plays the puzzle board through the engine with simulated taps and swipes, then checks that the
 * controller's state, the block objects on screen and the dumped scene data agree. The current
 * board, move counter, history and hint state are static members of GameController, so a test
 * opens the board before it looks at them, and LevelClearTest does so in SetUp. Input takes effect
 * only as frames run: the fixture's Tap and Slide step the engine themselves, and timed parts such
 * as the level-clear pause are crossed by stepping a counted number of frames. Fixed positions and
 * first hints are tied to the built-in levels, so editing those levels changes the expected values
 * here.
 */
#include "puzzle/play/game_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "puzzle/notation.h"
#include "puzzle/play/puzzle_scene_fixture.h"
#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

using testing::PuzzleScene;

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

class GameControllerTest : public PuzzleScene {};

TEST_F(GameControllerTest, HardStartsAtItsFirstLevelAndTheLevelButtonsStopAtTheEnds) {
    // The difficulty has to be chosen before the scene loads, which OpenBoard does by setting the
    // static currDifficulty first.
    OpenBoard(GameController::Difficulty::Hard);
    nlohmann::json section = Section();
    EXPECT_EQ(section["difficulty"], "Hard");
    EXPECT_EQ(section["currLevel"], 1);
    EXPECT_EQ(section["MaxLevel"], 3);
    EXPECT_EQ(section["TotalMove"], 0);
    EXPECT_EQ(section["HintMode"], false);
    EXPECT_EQ(section["board"], ToNotation(Puzzle::HardPuzzles()[0]));
    EXPECT_EQ(section["history"], 0);
    EXPECT_EQ(section["hintBlock"], -1);
    EXPECT_TRUE(section["ghost"].is_null());
    EXPECT_EQ(section["levelClearShown"], false);
    EXPECT_EQ(section["solvingShown"], false);
    ASSERT_EQ(section["blockScreen"].size(), 11u);

    // Hard 1 block 1 is vertical, three cells long: drawn upright, three cells high on screen.
    const float cellPixels = GameController::BoxSize / 100 * PixelsPerUnit();
    // Entries 2 and 3 of a blockScreen item are its width and height in pixels. BoxSize / 100 is
    // one cell in world units, so a vertical block of length 3 must measure 1 by 3 cells, and the
    // key block below 2 by 1. Half a pixel of slack absorbs rounding.
    const nlohmann::json tall = section["blockScreen"][1];
    EXPECT_NEAR(tall[2].get<float>(), cellPixels, 0.5f);
    EXPECT_NEAR(tall[3].get<float>(), 3 * cellPixels, 0.5f);
    const nlohmann::json key = section["blockScreen"][0];
    EXPECT_NEAR(key[2].get<float>(), 2 * cellPixels, 0.5f);
    EXPECT_NEAR(key[3].get<float>(), cellPixels, 0.5f);

    GameObject* keyObject = GameController::gameObjs[0].get();
    EXPECT_EQ(keyObject->name, "0");
    EXPECT_EQ(keyObject->tag, "Game");
    EXPECT_EQ(keyObject->GetComponentInChildren<SpriteRenderer>()->sprite,
              controller().PlayerSprite);
    GameObject* vert3 = GameController::gameObjs[1].get();
    EXPECT_EQ(vert3->GetComponentInChildren<SpriteRenderer>()->sprite, controller().Vert3Sprite);
    // A vertical block is turned by its object's rotation, while the horizontal key block keeps a
    // zero rotation. The size check above only passes if the screen rectangle takes that turn into
    // account.
    EXPECT_EQ(vert3->transform()->localEulerAngles(), Vector3(0, 180, -90));
    EXPECT_EQ(keyObject->transform()->localEulerAngles(), Vector3(0, 0, 0));
    EXPECT_EQ(keyObject->transform()->position(),
              GameController::GetBlockPosition(Block(H, 2, 1, 2)));

    // Hard has three levels, so the taps go 1, 2, 3 and then stay at 3. The three taps on Previous
    // mirror this: 3, 2, 1 and then 1 again.
    Tap("Next");
    Tap("Next");
    Tap("Next");
    EXPECT_EQ(controller().currLevel, 3);
    EXPECT_EQ(GameController::GameBoard, Puzzle::HardPuzzles()[2]);
    Tap("Previous");
    Tap("Previous");
    Tap("Previous");
    EXPECT_EQ(controller().currLevel, 1);
    EXPECT_EQ(GameController::GameBoard, Puzzle::HardPuzzles()[0]);
    // Hard 1 has 11 blocks. After four level changes a larger count would mean that objects of an
    // earlier level were still alive beside the new ones.
    EXPECT_EQ(Section()["blockScreen"].size(), 11u) << "the old level's blocks are gone";
}

TEST_F(GameControllerTest, UndoTakesMovesBackToTheStartBoard) {
    OpenBoard(GameController::Difficulty::Easy);
    const Board start = Puzzle::EasyPuzzles()[0];
    // Easy 1: blocks 5, 4 and 1 may each go one row down.
    Slide(5, 1);
    Slide(4, 1);
    Slide(1, 1);
    ASSERT_EQ(GameController::TotalMove, 3);
    ASSERT_EQ(GameController::blockpositionList.size(), 3u);
    ASSERT_NE(GameController::GameBoard, start);

    // Moves come back in reverse order: block 1, then 4, then 5, each one row up.
    for (int i = 0; i < 3; ++i) Tap("Undo");
    EXPECT_EQ(GameController::GameBoard, start);
    EXPECT_EQ(GameController::TotalMove, 0);
    EXPECT_TRUE(GameController::blockpositionList.empty());
    // A block's place is held three times: in the board, in the object's transform and in
    // thisBlock of its BlockMovement. An undo has to restore them together, otherwise what is
    // drawn, what is dragged and what the rules check would drift apart.
    for (size_t i = 0; i < start.Blocks().size(); ++i) {
        GameObject* object = GameController::gameObjs[i].get();
        EXPECT_EQ(object->transform()->position(),
                  GameController::GetBlockPosition(start.Blocks()[i]))
            << i;
        EXPECT_EQ(object->GetComponent<BlockMovement>()->thisBlock, start.Blocks()[i]) << i;
    }
    // With an empty history a further undo must leave the board alone and keep the counter at 0
    // instead of taking it to -1.
    Tap("Undo");
    EXPECT_EQ(GameController::GameBoard, start);
    EXPECT_EQ(GameController::TotalMove, 0);

    // Undone blocks are dragged from where they now stand.
    Slide(5, 1);
    // Block 5 starts as V 3,1,2, so one row down from its restored place gives row 4. Starting
    // from any other row would give a different result.
    EXPECT_EQ(GameController::GameBoard.Blocks()[5], Block(V, 4, 1, 2));
    EXPECT_EQ(GameController::TotalMove, 1);
}

TEST_F(GameControllerTest, UndoWaitsForABlockStillSlidingToItsCell) {
    OpenBoard(GameController::Difficulty::Easy);
    Slide(5, 1);
    // Released, not yet settled: the board already holds the move, the history not yet.
    Swipe(BlockCentre(4), {0, -300});
    // Swipe returns one frame after the release, whereas Slide would also have run the 16 settling
    // frames. This assertion makes sure the block is really still on its way, as the rest of the
    // test depends on it.
    ASSERT_TRUE(GameController::gameObjs[4]->GetComponent<BlockMovement>()->LerpStart);
    // Called directly because a Tap would spend two frames, in which the block could arrive. The
    // newest history entry is still block 5's move, so an undo carried out now would take back the
    // wrong block.
    controller().Undo();
    Settle();
    // Both moves are recorded and neither is undone. Row 4 is the lowest place for a block two
    // cells long, as it then covers rows 4 and 5 of the six-row grid.
    EXPECT_EQ(GameController::blockpositionList.size(), 2u);
    EXPECT_EQ(GameController::GameBoard.Blocks()[4], Block(V, 4, 4, 2));
    EXPECT_EQ(GameController::GameBoard.Blocks()[5], Block(V, 4, 1, 2));
    EXPECT_EQ(GameController::gameObjs[4]->transform()->position(),
              GameController::GetBlockPosition(GameController::GameBoard.Blocks()[4]));
}

// Starts each test inside the pause that follows a cleared level. The level number is still 1,
// because LayOut swaps the board without touching currLevel.
class LevelClearTest : public PuzzleScene {
protected:
    void SetUp() override {
        OpenBoard(GameController::Difficulty::Easy);
        // The key block has its row to itself; block 1 may fall.
        LayOut(Board({{H, 2, 0, 2}, {V, 3, 3, 2}, {H, 5, 0, 3}}));
        // Nine cells is more than the six-column grid is wide, so the throw carries the key block
        // out whatever column it starts from. A fatal failure here in SetUp keeps the test body
        // from running.
        Slide(0, 9);
        ASSERT_TRUE(controller().levelClearShown());
    }
};

TEST_F(LevelClearTest, TheBannerShowsForTwoSecondsThenTheNextLevelIsLaidOut) {
    // Two seconds are 120 frames at 60 frames a second, so 100 frames end inside the pause. The
    // slide below takes 29 frames (3 for the pointer steps, 10 held, 16 settling minus none
    // skipped), and the 30 after it bring the sum to 159, well past the end.
    Step(100);
    EXPECT_TRUE(controller().levelClearShown());
    EXPECT_EQ(controller().currLevel, 1);
    // A swipe during the pause neither moves a block nor clears the level a second time.
    Slide(1, -1);
    Step(30);
    EXPECT_FALSE(controller().levelClearShown());
    EXPECT_EQ(controller().currLevel, 2);
    EXPECT_EQ(GameController::GameBoard, Puzzle::EasyPuzzles()[1]);
    EXPECT_EQ(GameController::TotalMove, 0);
    EXPECT_TRUE(GameController::blockpositionList.empty());
    // Three more seconds would be enough for a second, wrongly started pause to run out and move
    // on to level 3.
    Step(180);
    EXPECT_EQ(controller().currLevel, 2);
    // The log is captured from the start of the test, so the one expected line is the clear made
    // in SetUp.
    int clears = 0;
    for (const LogLine& line : log_.Lines()) clears += line.text == "LEVEL CLEAR" ? 1 : 0;
    EXPECT_EQ(clears, 1);
}

TEST_F(LevelClearTest, BlocksUndoAndHintAreStillDuringThePause) {
    // Snapshot of the won position, which expectStill compares with after each attempt. It also
    // checks that the pause is still on, since otherwise a refused action would prove nothing.
    const std::string won = ToNotation(GameController::GameBoard);
    const int moves = GameController::TotalMove;
    const size_t history = GameController::blockpositionList.size();
    const Vector3 key = GameController::gameObjs[0]->transform()->position();
    const auto expectStill = [&](const char* after) {
        EXPECT_TRUE(controller().levelClearShown()) << after;
        EXPECT_EQ(ToNotation(GameController::GameBoard), won) << after;
        EXPECT_EQ(GameController::gameObjs[0]->transform()->position(), key) << after;
        EXPECT_EQ(GameController::TotalMove, moves) << after;
        EXPECT_EQ(GameController::blockpositionList.size(), history) << after;
        EXPECT_FALSE(controller().solvingShown()) << after;
        EXPECT_FALSE(GameController::HintMode) << after;
    };
    Tap("Undo");
    expectStill("undo");
    // One row up is free once the key block has left row 2, so only the pause can hold block 1
    // back.
    Slide(1, -1);
    expectStill("a swipe");
    Tap("Hint");
    // Extra frames in which a search started by mistake could show its overlay. The attempts so
    // far took 2 + 29 + 2 + 5 = 38 frames, which leaves the pause of 120 still running.
    Step(5);
    expectStill("hint");

    Step(120);
    EXPECT_EQ(controller().currLevel, 2);
    Slide(5, 1);
    EXPECT_EQ(GameController::TotalMove, 1) << "a new level moves again";
}

TEST_F(LevelClearTest, ReloadDuringThePauseEndsItAndHidesTheBanner) {
    Tap("Reload");
    EXPECT_FALSE(controller().levelClearShown());
    EXPECT_EQ(GameController::GameBoard, Puzzle::EasyPuzzles()[0]);
    // Runs past the time at which the pause would have ended. If the reload left that ending
    // pending, the level would change to 2 here.
    Step(180);
    EXPECT_EQ(controller().currLevel, 1);
    EXPECT_EQ(GameController::GameBoard, Puzzle::EasyPuzzles()[0]);
}

TEST_F(LevelClearTest, NextDuringThePauseMovesOnOnce) {
    Tap("Next");
    EXPECT_FALSE(controller().levelClearShown());
    // The button has already gone from level 1 to 2. A pause that still ended by itself would
    // advance once more, to 3.
    Step(180);
    EXPECT_EQ(controller().currLevel, 2);
}

// Clearing the last level of a difficulty ends it with a pop-up instead of laying the same
// level out again.
TEST_F(GameControllerTest, TheLastLevelOfADifficultyEndsWithAPopUp) {
    using D = GameController::Difficulty;
    struct Case {
        D difficulty;
        int lastLevel;
        const char* title;
        std::optional<D> next;
    };
    // The last levels must match the number of built-in puzzles of each difficulty. Hard has no
    // successor, so its empty next expects the next-difficulty button to be hidden and the test to
    // leave through Home.
    const Case cases[] = {{D::Easy, 14, "EASY COMPLETE", D::Medium},
                          {D::Medium, 3, "MEDIUM COMPLETE", D::Hard},
                          {D::Hard, 3, "HARD COMPLETE", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(DifficultyName(c.difficulty));
        OpenBoard(c.difficulty);
        GoToLevel(c.lastLevel);
        // A two-block board stands in for the real last level so that one slide clears it.
        // currLevel stays at the last level, and that number is what decides between the pop-up
        // and another level.
        LayOut(Board({{H, 2, 0, 2}, {V, 3, 3, 2}}));
        Slide(0, 9);
        Step(130);
        EXPECT_FALSE(controller().levelClearShown());
        ASSERT_TRUE(controller().difficultyDoneShown());
        EXPECT_EQ(Section()["difficultyDoneShown"], true);
        EXPECT_EQ(controller().DifficultyDoneText->text(), c.title);
        EXPECT_EQ(controller().NextDifficultybtn->activeSelf(), c.next.has_value());
        EXPECT_EQ(controller().currLevel, c.lastLevel);
        EXPECT_TRUE(GameController::GameBoard.IsSolved()) << "the won board stays behind it";

        // Behind the pop-up nothing answers the pointer.
        Tap("Previous");
        // Block 1 has room above it now that the key block is gone, so a changed position would
        // mean the swipe got through the pop-up.
        Slide(1, -1);
        EXPECT_EQ(controller().currLevel, c.lastLevel);
        EXPECT_EQ(GameController::GameBoard.Blocks()[1], Block(V, 3, 3, 2));

        if (c.next) {
            Tap("Canvas/DifficultyDone/NextDifficulty");
            Step();
            ASSERT_EQ(engine().activeSceneName(), "Slidora");
            EXPECT_EQ(GameController::currDifficulty, *c.next);
            EXPECT_EQ(controller().currLevel, 1);
            EXPECT_FALSE(controller().difficultyDoneShown());
            // Only Medium and Hard occur as a next difficulty in the cases, so anything other than
            // Medium means Hard.
            EXPECT_EQ(GameController::GameBoard,
                      c.next == D::Medium ? Puzzle::MediumPuzzles()[0] : Puzzle::HardPuzzles()[0]);
        } else {
            Tap("Canvas/DifficultyDone/Home");
            Step();
            EXPECT_EQ(engine().activeSceneIndex(), 0);
        }
    }
}

class HintModeTest : public PuzzleScene {
protected:
    // The key block's own arrow, which gives way to the hint arrow.
    static bool KeyMarkShown() {
        // The lookup runs on the key block's object, always index 0. EXPECT_NE records a missing
        // mark but does not stop, so the return tests for null again before using it.
        // activeInHierarchy also turns false when a parent of the mark is switched off.
        const Transform* mark =
            GameController::gameObjs.at(0)->transform()->Find(GameController::kMarkPath);
        EXPECT_NE(mark, nullptr);
        return mark != nullptr && mark->gameObject()->activeInHierarchy();
    }
};

TEST_F(HintModeTest, OnlyTheMarkedBlockMovesAndItsMovesStepThroughTheSolution) {
    OpenBoard(GameController::Difficulty::Easy);
    Tap("Hint");
    ASSERT_TRUE(WaitForHint());
    // Easy 1's first hint: block 1 (V 0,2,3) down to row 1.
    EXPECT_EQ(GameController::HintBlockIndex(), 1);
    ASSERT_TRUE(controller().ghostBlock());
    EXPECT_EQ(*controller().ghostBlock(), Block(V, 1, 2, 3));
    // In hint mode the counter is the solution step being aimed at, not the number of moves made.
    // Moves[0] is the starting board, so 1 with nothing moved yet means that the ghost shows the
    // step leading to Moves[1].
    EXPECT_EQ(GameController::TotalMove, 1);
    EXPECT_TRUE(KeyMarkShown()) << "the hint arrow is on another block";

    // Blocks 5 and 4 have a free row below, but they are not the hinted one.
    Slide(5, 1);
    Slide(4, 1);
    EXPECT_EQ(GameController::GameBoard, Puzzle::EasyPuzzles()[0]);
    EXPECT_TRUE(GameController::blockpositionList.empty());
    EXPECT_EQ(GameController::TotalMove, 1);

    Slide(1, 1);
    EXPECT_EQ(GameController::GameBoard.Blocks()[1], Block(V, 1, 2, 3));
    EXPECT_EQ(GameController::TotalMove, 2);
    ASSERT_EQ(GameController::blockpositionList.size(), 1u);
    // The history entry carries the step at which the move was made. It equals the counter value
    // of 1 that the undo further down comes back to.
    EXPECT_EQ(GameController::blockpositionList[0].SolutionBoardNo, 1);
    EXPECT_TRUE(log_.Contains("HERE "));
    // The counter is now 2, so the ghost comes from Moves[2]. The highlighted block of a solution
    // board is the one that has to move to reach it, already standing at its target cell.
    const Board& step2 = GameController::sln->Moves[2];
    ASSERT_TRUE(controller().ghostBlock());
    EXPECT_EQ(*controller().ghostBlock(),
              step2.Blocks()[static_cast<size_t>(step2.HighlightIndex())]);

    // The hint button does nothing until the next level load.
    Tap("Hint");
    EXPECT_FALSE(controller().solvingShown());
    // A fresh search would set the counter back to 1, so 2 shows that the tap was ignored.
    EXPECT_EQ(GameController::TotalMove, 2);

    // Undo goes back one step of the solution and shows its hint again.
    Tap("Undo");
    EXPECT_EQ(GameController::GameBoard, Puzzle::EasyPuzzles()[0]);
    EXPECT_EQ(GameController::TotalMove, 1);
    EXPECT_EQ(GameController::HintBlockIndex(), 1);
    EXPECT_EQ(*controller().ghostBlock(), Block(V, 1, 2, 3));

    // A level load ends hint mode.
    Tap("Reload");
    EXPECT_FALSE(GameController::HintMode);
    EXPECT_EQ(GameController::HintBlockIndex(), -1);
    EXPECT_TRUE(Section()["ghost"].is_null());
    Slide(5, 1);
    EXPECT_EQ(GameController::TotalMove, 1);
}

TEST_F(HintModeTest, AMoveOfTheMarkedBlockThatMissesTheGhostCountsNoStepAndAimsAgain) {
    OpenBoard(GameController::Difficulty::Hard);
    Tap("Hint");
    ASSERT_TRUE(WaitForHint());
    // Hard 1's first hint: block 2 (V 2,5,3) up to row 1. It may also go down a row.
    ASSERT_EQ(GameController::HintBlockIndex(), 2);
    ASSERT_EQ(*controller().ghostBlock(), Block(V, 1, 5, 3));
    Slide(2, 1);
    EXPECT_EQ(GameController::GameBoard.Blocks()[2], Block(V, 3, 5, 3));
    // The history grows with any move that is made, while the counter advances only when the block
    // lands on the ghost. The two numbers may therefore differ in hint mode, and one must not be
    // computed from the other.
    EXPECT_EQ(GameController::TotalMove, 1);
    EXPECT_EQ(GameController::blockpositionList.size(), 1u);
    EXPECT_EQ(GameController::HintBlockIndex(), 2);
    EXPECT_EQ(*controller().ghostBlock(), Block(V, 1, 5, 3));
    GameObject* arrow = controller().HintArrow.get();
    EXPECT_EQ(arrow->transform()->parent(), GameController::gameObjs[2]->transform());
    // eulerAngles is the angle in the world, so 90 must hold although the arrow hangs under a
    // vertical block that is itself turned.
    EXPECT_FLOAT_EQ(arrow->transform()->eulerAngles().z, 90) << "pointing up";

    // Two rows up from row 3 is row 1, the ghost's cell. The counter moves on to 2 although this
    // is the second move in the history.
    Slide(2, -2);
    EXPECT_EQ(GameController::GameBoard.Blocks()[2], Block(V, 1, 5, 3));
    EXPECT_EQ(GameController::TotalMove, 2);
    EXPECT_NE(GameController::HintBlockIndex(), -1);
}

TEST_F(HintModeTest, TheArrowPointsTheWayAndRidesOnTheMarkedBlock) {
    OpenBoard(GameController::Difficulty::Easy);
    GoToLevel(4);
    Tap("Hint");
    ASSERT_TRUE(WaitForHint());
    // Easy 4's first hint: the key block left to column 0.
    EXPECT_EQ(GameController::HintBlockIndex(), 0);
    EXPECT_EQ(*controller().ghostBlock(), Block(H, 2, 0, 2));
    GameObject* arrow = controller().HintArrow.get();
    GameObject* key = GameController::gameObjs[0].get();
    EXPECT_EQ(arrow->transform()->parent(), key->transform());
    EXPECT_EQ(arrow->transform()->eulerAngles(), Vector3(0, 0, 180));
    EXPECT_FALSE(KeyMarkShown()) << "the key's own arrow and the hint arrow would read as one";
    EXPECT_EQ(GameController::hintObj->transform()->position(),
              GameController::GetBlockPosition(Block(H, 2, 0, 2)));

    // Held half a cell to the left, the block and its arrow move together.
    const Vector3 arrowBefore = arrow->transform()->position();
    const Vector3 keyBefore = key->transform()->position();
    const Vector2 from = BlockCentre(0);
    engine().input().QueuePointerDown(from);
    Step();
    // The first 12 pixels only start the swipe on the block, as in the fixture's Swipe. The
    // pointer then stays down, so the block is still following it when the positions are read.
    engine().input().QueuePointerMove(from + Vector2{-12, 0});
    Step();
    engine().input().QueuePointerMove(from + Vector2{-40, 0});
    Step(3);
    // A held block follows gradually, so after three frames it has covered only part of the way.
    // The test asks only that it went left and that the arrow covered the same distance.
    const float moved = key->transform()->position().x - keyBefore.x;
    EXPECT_LT(moved, 0);
    EXPECT_NEAR(arrow->transform()->position().x - arrowBefore.x, moved, 1e-4f);
    // The block is released and settled first, so that the new board is not laid out in the middle
    // of a drag.
    engine().input().QueuePointerUp(from + Vector2{-40, 0});
    Step();
    Settle();

    // Laying out another board while the arrow rides on a block keeps the arrow.
    LayOut(Puzzle::EasyPuzzles()[0]);
    Step();
    // Laying out a board replaces the block objects, and the arrow was a child of one of them. It
    // has to be moved under the controller beforehand, or it would go away together with its
    // parent.
    ASSERT_TRUE(controller().HintArrow);
    EXPECT_EQ(controller().HintArrow->transform()->parent(), controller().transform());
    EXPECT_TRUE(KeyMarkShown());
}

}  // namespace
}  // namespace pf::puzzle
