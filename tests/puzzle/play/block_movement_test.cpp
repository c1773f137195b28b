#include "puzzle/play/block_movement.h"

#include <gtest/gtest.h>

#include "puzzle/play/puzzle_scene_fixture.h"
#include "puzzle/puzzle.h"

namespace pf::puzzle {
namespace {

using testing::PuzzleScene;

TEST(BlockMovementSnapTest, RoundsToTheNearestCellWithHalvesToTheEvenOne) {
    struct Case {
        float anchor, target, cell;
        int cells;
    };
    const Case cases[] = {
        {0, 2.5f, 1, 2},       // halfway between 2 and 3
        {0, 3.5f, 1, 4},       // halfway between 3 and 4
        {0, 0.5f, 1, 0},       //
        {0, 1.5f, 1, 2},       //
        {0, 2.49f, 1, 2},      //
        {0, 2.51f, 1, 3},      //
        {4, 1.5f, 1, 2},       // rows are counted downwards from the anchor: the distance counts
        {-3, -0.5f, 1, 2},     // anchor left of the origin
        {-2, -2.1f, 0.4f, 0},  // a short throw back to the anchor cell
        {0, 5.0f, 1, 5},       //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockMovement::SnapCell(c.anchor, c.target, c.cell), c.cells)
            << "anchor " << c.anchor << " target " << c.target << " cell " << c.cell;
    }
}

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

// A small board with room to move: block 1 may fall four rows, block 2 slide three columns,
// block 3 is boxed in and the key block has its row to itself.
Board RoomyBoard() {
    return Board({{H, 2, 0, 2}, {V, 0, 3, 2}, {H, 5, 0, 3}, {V, 3, 0, 2}});
}

class BlockDragTest : public PuzzleScene {
protected:
    void SetUp() override {
        OpenBoard(GameController::Difficulty::Easy);
        LayOut(RoomyBoard());
    }
    BlockMovement* Movement(int index) {
        return GameController::gameObjs[static_cast<size_t>(index)]->GetComponent<BlockMovement>();
    }
    Vector3 Position(int index) {
        return GameController::gameObjs[static_cast<size_t>(index)]->transform()->position();
    }
};

TEST_F(BlockDragTest, AHeldFingerPullsTheBlockToItsLimitAndNoFurther) {
    const Vector3 start = Position(1);
    const float c = GameController::BoxSize / 100;
    const Vector2 from = BlockCentre(1);

    engine().input().QueuePointerDown(from);
    Step();
    engine().input().QueuePointerMove(from + Vector2{0, -12});
    Step();
    BlockMovement* movement = Movement(1);
    ASSERT_TRUE(movement->SwipeStart);
    EXPECT_FLOAT_EQ(movement->Left, start.x);
    EXPECT_FLOAT_EQ(movement->Right, start.x);
    EXPECT_FLOAT_EQ(movement->Up, start.y);
    EXPECT_FLOAT_EQ(movement->Down, start.y - 4 * c);
    // Held far below for a second: the block stops at its limit while the finger pulls on.
    engine().input().QueuePointerMove(from + Vector2{0, -900});
    Step(60);
    EXPECT_FLOAT_EQ(Position(1).y, start.y - 4 * c);
    EXPECT_FLOAT_EQ(Position(1).x, start.x);

    engine().input().QueuePointerUp(from + Vector2{0, -900});
    Step();
    EXPECT_TRUE(movement->LerpStart);
    EXPECT_EQ(GameController::GameBoard.Blocks()[1], Block(V, 4, 3, 2))
        << "the board changes at release, before the slide";
    EXPECT_EQ(GameController::TotalMove, 0) << "the move counts once the slide is over";
    Settle();
    EXPECT_FALSE(movement->LerpStart);
    EXPECT_FALSE(movement->SwipeStart);
    EXPECT_EQ(GameController::TotalMove, 1);
    ASSERT_EQ(GameController::blockpositionList.size(), 1u);
    EXPECT_EQ(GameController::blockpositionList[0].index, 1);
    EXPECT_EQ(GameController::blockpositionList[0].block, Block(V, 0, 3, 2));
    EXPECT_EQ(GameController::blockpositionList[0].SolutionBoardNo, 1);
    EXPECT_EQ(Position(1), GameController::GetBlockPosition(Block(V, 4, 3, 2)));
}

TEST_F(BlockDragTest, AFlickIsTheBlocksWhereTheFingerWentDownThoughItHasLeftTheBlock) {
    // A quick flick is seen a frame after the press, the finger by then past the block's end:
    // block 2 pressed near its right end and flicked right, block 1 near its bottom and flicked
    // down.
    const float cell = GameController::BoxSize / 100 * PixelsPerUnit();
    struct Case {
        int index;
        Vector2 press;  // from the block's centre, in cells (screen y upwards)
        Vector2 flick;  // each frame, in cells
        int position;
    };
    const Case cases[] = {{2, {1.3f, 0}, {0.9f, 0}, 3}, {1, {0, -0.8f}, {0, -0.9f}, 4}};
    for (const Case& k : cases) {
        LayOut(RoomyBoard());
        const Vector2 from = BlockCentre(k.index) + k.press * cell;
        engine().input().QueuePointerDown(from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine().input().QueuePointerMove(from + k.flick * (cell * static_cast<float>(i)));
            Step();
        }
        engine().input().QueuePointerUp(from + k.flick * (cell * 4));
        Step();
        Settle();
        EXPECT_EQ(GameController::GameBoard.Blocks()[static_cast<size_t>(k.index)].Position(),
                  k.position)
            << "block " << k.index;
    }
}

TEST_F(BlockDragTest, ABlockWithoutFreeCellsEndsEverySwipeWhereItBegan) {
    const Vector3 start = Position(3);
    Swipe(BlockCentre(3), {0, 400});
    Settle();
    Swipe(BlockCentre(3), {0, -400});
    Settle();
    EXPECT_EQ(Position(3), start);
    EXPECT_EQ(GameController::TotalMove, 0);
    EXPECT_TRUE(GameController::blockpositionList.empty());
    EXPECT_EQ(GameController::GameBoard, RoomyBoard());
}

TEST_F(BlockDragTest, SwipesAcrossABlocksAxisNeverMoveIt) {
    const Vector3 start = Position(2);
    // Upwards with a sideways part, downwards, and diagonally (classed neither way).
    const Vector2 swipes[] = {{60, 300}, {-60, -300}, {250, 250}, {250, -250}};
    for (const Vector2& offset : swipes) {
        Swipe(BlockCentre(2), offset, 4);
        Settle();
        EXPECT_EQ(Position(2), start) << offset.x << "," << offset.y;
    }
    EXPECT_EQ(GameController::GameBoard, RoomyBoard());
    EXPECT_EQ(GameController::TotalMove, 0);
}

TEST_F(BlockDragTest, AReleaseWithNoTimeElapsedThrowsAsOverATenthOfASecond) {
    // With game time standing still the swipe has taken no time; it is thrown as if it had
    // taken 0.1 s: a pull of 1.2 cells throws the block 1.2 cells, one row down (had the
    // frame's sixtieth of a second counted, it would reach its limit four rows down).
    const float c = GameController::BoxSize / 100;
    engine().SetTimeScale(0);
    Swipe(BlockCentre(1), {0, -1.2f * c * PixelsPerUnit()}, 1);
    EXPECT_NEAR(Movement(1)->speed, -1.2f * c, 1e-3f);
    engine().SetTimeScale(1);
    Settle();
    EXPECT_EQ(GameController::GameBoard.Blocks()[1], Block(V, 1, 3, 2));
    EXPECT_EQ(GameController::TotalMove, 1);
}

TEST_F(BlockDragTest, AThrowCarriesTheBlockOnByTheSwipesSpeedWithinItsLimits) {
    struct Case {
        int index;
        int cells;  // towards the right or downwards
        int position;
    };
    // Block 2 ends at columns 2 to 4 of the bottom row, which stops block 1 at row 3.
    const Case cases[] = {{2, 1, 1}, {2, 1, 2}, {2, -9, 0}, {2, 9, 3}, {2, -1, 2},
                          {1, 2, 2}, {1, 9, 3}, {1, -1, 2}, {1, -9, 0}};
    int moves = 0;
    for (const Case& c : cases) {
        const int before =
            GameController::GameBoard.Blocks()[static_cast<size_t>(c.index)].Position();
        Slide(c.index, c.cells);
        const Block after = GameController::GameBoard.Blocks()[static_cast<size_t>(c.index)];
        EXPECT_EQ(after.Position(), c.position) << c.index << " by " << c.cells;
        EXPECT_EQ(Position(c.index), GameController::GetBlockPosition(after));
        if (after.Position() != before) ++moves;
    }
    EXPECT_EQ(GameController::TotalMove, moves);
    EXPECT_EQ(GameController::blockpositionList.size(), static_cast<size_t>(moves));
}

TEST_F(BlockDragTest, TheKeyBlockThrownOutClearsTheLevelAfterItsMoveIsCounted) {
    Slide(0, 9);
    EXPECT_EQ(GameController::GameBoard.Blocks()[0], Block(H, 2, 5, 2));
    EXPECT_EQ(GameController::TotalMove, 1);
    EXPECT_TRUE(log_.Contains("LEVEL CLEAR"));
    EXPECT_TRUE(controller().levelClearShown());
}

}  // namespace
}  // namespace pf::puzzle
