// The hint search on its worker thread, seen through the puzzle scene. Named Hint* so the
// thread checker runs it.
#include <gtest/gtest.h>

#include "puzzle/play/game_controller.h"
#include "puzzle/play/puzzle_scene_fixture.h"
#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

using testing::PuzzleScene;

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

class HintFlowTest : public PuzzleScene {};

TEST_F(HintFlowTest, TheOverlayShowsUntilTheSearchAnswersThenTheFirstStepIsShown) {
    OpenBoard(GameController::Difficulty::Easy);
    // Down and back up leaves the start board but a counter of 2. That makes the reset to 1
    // visible and lets the solution be compared with that of the untouched level.
    Slide(5, 1);
    Slide(5, -1);
    ASSERT_EQ(GameController::TotalMove, 2);
    Tap("Hint");
    EXPECT_TRUE(controller().solvingShown());
    EXPECT_FALSE(GameController::HintMode);
    EXPECT_EQ(GameController::TotalMove, 1) << "the counter restarts at the solution's first step";
    ASSERT_TRUE(WaitForHint());
    EXPECT_FALSE(controller().solvingShown());
    ASSERT_TRUE(GameController::sln);
    EXPECT_EQ(GameController::sln->MoveCount, 18);
    EXPECT_EQ(GameController::sln->Moves.front(), Puzzle::EasyPuzzles()[0]);
    EXPECT_EQ(GameController::HintBlockIndex(), 1);
    EXPECT_EQ(Section()["ghost"], "V 1,2,3");
    EXPECT_EQ(Section()["hintBlock"], 1);
}

TEST_F(HintFlowTest, AReloadOrALevelChangeDropsTheSearchOnItsWay) {
    // Starting from level 2 of 3, Next and Previous both lead to a different level, so neither is
    // stopped at an end of the range.
    for (const char* stopper : {"Reload", "Next", "Previous"}) {
        SCOPED_TRACE(stopper);
        OpenBoard(GameController::Difficulty::Hard);
        GoToLevel(2);  // Hard 2 and 3 need the longest searches
        Tap("Hint");
        ASSERT_TRUE(controller().solvingShown());
        Tap(stopper);
        EXPECT_FALSE(controller().solvingShown());
        // Gives an answer from the dropped search time to arrive. Accepting it would switch on
        // hint mode for a board that is no longer shown.
        Step(120);
        EXPECT_FALSE(GameController::HintMode);
        EXPECT_FALSE(controller().solvingShown());
        EXPECT_EQ(GameController::HintBlockIndex(), -1);
        EXPECT_FALSE(controller().ghostBlock());
        EXPECT_EQ(GameController::TotalMove, 0);

        // A new request answers for the board now on screen.
        Tap("Hint");
        ASSERT_TRUE(WaitForHint());
        // The first board of a solution is the one the search started from, so an answer left over
        // from the earlier request would not match.
        EXPECT_EQ(GameController::sln->Moves.front(), GameController::GameBoard);
    }
}

TEST_F(HintFlowTest, AnUnsolvableBoardHidesTheOverlayAndStaysOutOfHintMode) {
    OpenBoard(GameController::Difficulty::Easy);
    // The two vertical blocks of length 3 fill column 4 from row 0 to row 5. Neither can move, so
    // the key block gets no further than column 2.
    LayOut(Board({{H, 2, 0, 2}, {V, 0, 4, 3}, {V, 3, 4, 3}}));
    Tap("Hint");
    // Waits for the overlay to go, because hint mode does not come on for this board and
    // WaitForHint would use up its whole time limit.
    EXPECT_TRUE(StepUntil([this] { return !controller().solvingShown(); }));
    EXPECT_FALSE(GameController::HintMode);
    EXPECT_EQ(GameController::HintBlockIndex(), -1);
}

TEST_F(HintFlowTest, FollowingTheHintsClearsTheLevelsAndTheLastOneEndsTheDifficulty) {
    OpenBoard(GameController::Difficulty::Easy);
    GoToLevel(13);
    for (int level : {13, 14}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(controller().currLevel, level);
        Tap("Hint");
        ASSERT_TRUE(WaitForHint());
        const int moves = GameController::sln->MoveCount;
        // The limit of 40 only stops a loop that makes no progress. These two levels need 8 and 19
        // moves.
        for (int i = 0; i < 40 && !controller().levelClearShown(); ++i) FollowHint();
        ASSERT_TRUE(controller().levelClearShown());
        EXPECT_TRUE(log_.Contains("LEVEL CLEAR"));
        // The counter starts at 1 and the clearing move does not advance it. For level 13, seven
        // moves take it from 1 to 8 and the eighth clears the level, so it ends equal to both the
        // solution length and the history size.
        EXPECT_EQ(GameController::TotalMove, moves);
        EXPECT_EQ(GameController::blockpositionList.size(), static_cast<size_t>(moves));
        Step(130);
        EXPECT_FALSE(controller().levelClearShown());
        // Only level 13 is followed by a newly loaded level. After level 14 the won board stays
        // behind the pop-up.
        if (level == 13) {
            EXPECT_FALSE(GameController::HintMode);
            EXPECT_EQ(GameController::TotalMove, 0);
        }
    }
    EXPECT_EQ(controller().currLevel, 14);
    EXPECT_TRUE(controller().difficultyDoneShown());
    EXPECT_TRUE(GameController::GameBoard.IsSolved());
}

}  // namespace
}  // namespace pf::puzzle
