// The player's piece on the board's scene: drops by pointer, refusals, turns and the spawn rule.
#include <gtest/gtest.h>

#include "merge/board/board_session.h"
#include "merge/board/camera_manager.h"
#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/dice_compound_spawner.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace pf::merge {
namespace {

// Moves the piece with pointer events and checks where it ends up. A drag either puts the dice on
// free tiles, after which a new piece arrives, or is refused, and the same piece flies home; a tap
// turns a pair instead. The tests read the board for the first outcome and the piece's position,
// dice and sounds for the second, stepping frames in between because flights and turns take time.
// The later tests cover the states in which input is ignored and the rule that decides whether a
// new piece may be a pair.
class PieceTest : public BoardGameTest {};

TEST_F(PieceTest, ASingleDieDraggedOntoAFreeTileStandsThereAndANewPieceComes) {
    s.SetPiece({3});
    s.DropOn(2, 2);
    EXPECT_EQ(s.Board()[2][2], 3);
    Dice* placed = s.Tile(2, 2)->placedDice.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->tag, "Dice");
    // The die must leave the piece when it is placed, or it would go on moving with its old
    // parent.
    EXPECT_EQ(placed->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(placed->transform()->position().z, -0.01f);
    EXPECT_EQ(s.Played("drop"), 1);
    const nlohmann::json m = s.Merge();
    EXPECT_FALSE(m["piece"].empty());
    EXPECT_FALSE(m["isDropping"].get<bool>());
}

// Offsets from a tile's centre. Inside the board a neighbour is nearer beyond 0.45 along a
// row or column, so the reach is tried outwards at the edges and on the diagonals.
struct DropDistance {
    int row, column;
    float dx, dy;
    bool placed;
};

class DropDistances : public BoardGameTestWithParam<DropDistance> {};

TEST_P(DropDistances, ASingleDieIsPlacedOnlyWithinReachOfAFreeTileCentre) {
    const DropDistance d = GetParam();
    s.SetPiece({4});
    s.DragFirstDieTo(s.TileWorld(d.row, d.column) + Vector3{d.dx, d.dy, 0});
    // Gives a refused piece time to fly home before its position is compared.
    s.Frames(30);
    EXPECT_EQ(s.Board()[static_cast<size_t>(d.row)][static_cast<size_t>(d.column)],
              d.placed ? 4 : 0)
        << d.dx << "," << d.dy;
    EXPECT_EQ(s.Played("error"), d.placed ? 0 : 1);
    if (!d.placed) {
        // Refused, it flew home.
        DiceCompound* piece = DiceCompound::instance.get();
        const Vector3 at = piece->transform()->position();
        EXPECT_NEAR(at.x, piece->homeWorld().x, 1e-3);
        EXPECT_NEAR(at.y, piece->homeWorld().y, 1e-3);
        EXPECT_EQ(s.PieceDice().front()->diceValue, 4) << "the same piece comes back";
    }
}

// The reach is a straight distance of about 0.45, not a limit per axis. An offset of 0.3, 0.3 lies
// 0.42 away and is accepted; 0.33, 0.33 lies 0.47 away and is refused, though each part is well
// under 0.45.
INSTANTIATE_TEST_SUITE_P(
    Board, DropDistances,
    ::testing::Values(DropDistance{2, 2, 0, 0, true}, DropDistance{2, 4, 0.44f, 0, true},
                      DropDistance{2, 4, 0.46f, 0, false}, DropDistance{0, 2, 0, 0.44f, true},
                      DropDistance{0, 2, 0, 0.46f, false}, DropDistance{4, 0, -0.3f, -0.3f, true},
                      DropDistance{2, 2, 0.33f, 0.33f, false}));

TEST_F(PieceTest, APairNeedsTwoDifferentFreeTilesUnderItsDice) {
    s.SetBoard({".....", ".....", "...5.", ".....", "....."});
    // Set once for all three drags: a refused pair comes back whole, so the last drag uses the
    // same dice.
    s.SetPiece({1, 2});
    s.DragFirstDieTo(s.TileWorld(2, 4));  // the second die hangs off the right edge
    s.Frames(30);
    EXPECT_EQ(s.Board()[2][4], 0) << "both dice nearest to one tile";
    s.DragFirstDieTo(s.TileWorld(2, 2));  // the second die over the 5
    s.Frames(30);
    EXPECT_EQ(s.Board()[2][2], 0) << "one tile taken";
    EXPECT_EQ(s.Played("error"), 2);
    // Columns 2 and 3 of row 1 are both free, so the pair goes down.
    s.DragFirstDieTo(s.TileWorld(1, 2));
    EXPECT_EQ(s.Board()[1], (std::vector<int>{0, 0, 1, 2, 0}));
}

TEST_F(PieceTest, ATapTurnsAPairAQuarterTurnAndTheTurnedPairDropsUpright) {
    s.SetPiece({1, 2});
    const Vector3 home = DiceCompound::instance->compoundStartPosition;
    // This position is already in screen units and goes to Tap as it is, whereas homeWorld() has
    // to pass through s.Screen first.
    s.Tap(home);
    s.Frames(30);
    EXPECT_EQ(s.Played("swipe"), 1);
    std::vector<Dice*> dice = s.PieceDice();
    ASSERT_EQ(dice.size(), 2u);
    const Vector3 first = dice[0]->transform()->position();
    const Vector3 second = dice[1]->transform()->position();
    EXPECT_NEAR(second.x, first.x, 1e-3) << "the right die went to the top";
    // 0.9 is also the distance between neighbouring tiles, so the turned pair still fits two of
    // them.
    EXPECT_NEAR(second.y - first.y, 0.9f, 1e-3);
    EXPECT_NEAR(dice[0]->transform()->eulerAngles().z, 0.0f, 1e-2) << "the dice stay upright";
    EXPECT_EQ(s.Board()[2][2], 0) << "a tap is no drop";
    s.DragFirstDieTo(s.TileWorld(2, 2));
    EXPECT_EQ(s.Board()[2][2], 1);
    // Rows count downwards, so the die above row 2 lands in row 1.
    EXPECT_EQ(s.Board()[1][2], 2);
    EXPECT_NEAR(DiceCompound::instance->transform()->eulerAngles().z, 0.0f, 1e-3)
        << "the next piece is unturned";
}

TEST_F(PieceTest, ATurnCutShortLeavesThePieceAndItsDiceUpright) {
    s.SetPiece({1, 2});
    s.Tap(DiceCompound::instance->compoundStartPosition);
    s.Frames(6);  // part way through the turn
    DiceCompound* piece = DiceCompound::instance.get();
    // Makes sure the turn is still under way; with a finished turn the reset would have nothing to
    // cut short.
    ASSERT_FALSE(piece->canDrop);
    piece->ResetRotationTarget();
    s.Frames(30);
    EXPECT_NEAR(piece->transform()->eulerAngles().z, 0.0f, 1e-3);
    for (Dice* d : s.PieceDice()) EXPECT_NEAR(d->transform()->eulerAngles().z, 0.0f, 1e-3);
    EXPECT_TRUE(piece->canDrop) << "nothing is left to turn";
}

TEST_F(PieceTest, APairReleasedWhileStillTurningGoesHomeAndShowsItsTurnIconAgain) {
    s.SetPiece({1, 2});
    DiceCompound* piece = DiceCompound::instance.get();
    GameObject* icon = DiceCompoundSpawner::instance->rotatingSwitch.get();
    ASSERT_TRUE(icon->activeSelf());
    // Dragged over two free tiles as DragFirstDieTo drags, with a turn begun just before the
    // release: the drop is valid, but the placing refuses a piece that is turning.
    const Vector3 home = piece->compoundStartPosition;
    const Vector3 target = s.Screen(s.TileWorld(2, 2));
    const Vector3 pieceScreen = s.Screen(piece->transform()->position());
    const Vector3 dieScreen = s.Screen(s.PieceDice().front()->transform()->position());
    // Works back from the tile to the finger. The die sits off the piece's centre, and a lifted
    // piece rides dragUpperOffset above the pointer, so both are subtracted. If the die were 40
    // left of the centre, the pointer would have to go 40 right of the tile.
    const Vector3 pointer{target.x - (dieScreen.x - pieceScreen.x),
                          target.y - (dieScreen.y - pieceScreen.y) - piece->dragUpperOffset, 0};
    s.Pointer("down", home.x, home.y);
    s.Frames(1);
    // Eight even steps, t running from 1/8 to 1, so the last move ends exactly on the pointer
    // target.
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        s.Pointer("move", home.x + (pointer.x - home.x) * t, home.y + (pointer.y - home.y) * t);
        s.Frames(1);
    }
    // Lets the lifted piece catch up with the pointer before the release.
    s.Frames(12);
    EXPECT_FALSE(icon->activeSelf()) << "a lifted piece hides its turn icon";
    // Starts a turn by hand: the graphic gets the opposite quarter turn so that the dice stay
    // upright, and the lerper goes back to 0 to begin the movement.
    piece->targetRotation.z += 90;
    piece->targetRotationGraphic.z -= 90;
    piece->rotationLerper = 0;
    s.Pointer("up", pointer.x, pointer.y);
    s.Frames(1);
    ASSERT_TRUE(s.WaitResolved());
    s.Frames(30);
    EXPECT_EQ(s.Board()[2][2], 0) << "refused while turning";
    EXPECT_EQ(s.PieceDice().size(), 2u);
    const Vector3 at = piece->transform()->position();
    EXPECT_NEAR(at.x, piece->homeWorld().x, 1e-3);
    EXPECT_NEAR(at.y, piece->homeWorld().y, 1e-3);
    EXPECT_TRUE(icon->activeSelf()) << "the pair at home can be turned again";
    // The lift is undone as well, so the next drag starts from nothing.
    EXPECT_FLOAT_EQ(piece->dragOffset, 0.0f);
}

TEST_F(PieceTest, ATapOnASingleDieTriesADropInPlaceAndChangesNothing) {
    s.SetPiece({1});
    s.Tap(DiceCompound::instance->compoundStartPosition);
    s.Frames(10);
    for (const auto& row : s.Board()) EXPECT_EQ(row, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(s.Played("swipe"), 0);
    EXPECT_EQ(s.Played("error"), 0) << "a piece never lifted is not refused aloud";
    EXPECT_EQ(s.PieceDice().size(), 1u);
}

TEST_F(PieceTest, ASingleDieMovedLessThanTheLiftDistanceGoesBackHomeWithoutARefusal) {
    s.SetPiece({2});
    DiceCompound* piece = DiceCompound::instance.get();
    const Vector3 home = piece->compoundStartPosition;
    // Half the lift distance: the die follows the finger but is never lifted above it.
    const Vector3 near = s.Screen(piece->homeWorld() + Vector3{0, piece->grabMinDistance / 2, 0});
    s.Pointer("down", home.x, home.y);
    s.Frames(1);
    s.Pointer("move", near.x, near.y);
    // A few frames for the die to follow before the finger goes up.
    s.Frames(5);
    s.Pointer("up", near.x, near.y);
    s.Frames(60);
    const Vector3 at = piece->transform()->position();
    EXPECT_NEAR(at.x, piece->homeWorld().x, 1e-3);
    EXPECT_NEAR(at.y, piece->homeWorld().y, 1e-3);
    for (const auto& row : s.Board()) EXPECT_EQ(row, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(s.Played("error"), 0) << "a piece never lifted is not refused aloud";
    EXPECT_EQ(s.PieceDice().size(), 1u);
}

// The same drag is made three times. The last one, with the camera home and the game running, has
// to succeed; it shows that the first two failed because of the blocked state and not because of
// the aim.
TEST_F(PieceTest, ThePieceIgnoresInputWhileTheCameraIsAwayOrTheGameIsPaused) {
    s.SetPiece({1});
    CameraManager::MoveCameraAway();
    s.DragFirstDieTo(s.TileWorld(2, 2));
    CameraManager::MoveCameraHome();
    s.Frames(2);
    EXPECT_EQ(s.Board()[2][2], 0);
    GameManager::instance->gamePaused = true;
    s.DragFirstDieTo(s.TileWorld(2, 2));
    EXPECT_EQ(s.Board()[2][2], 0);
    GameManager::instance->gamePaused = false;
    s.DragFirstDieTo(s.TileWorld(2, 2));
    EXPECT_EQ(s.Board()[2][2], 1);
}

TEST_F(PieceTest, OnlyIsolatedFreeTilesMeanEveryNewPieceIsASingleDie) {
    // The four gaps, in rows 0 and 2, have no free neighbour along a row or column, so no pair
    // could fit.
    s.SetBoard({"1.1.1", "21212", "1.1.1", "21212", "12121"});
    // Pairs are pushed as hard as possible, so the single dice below follow from the lack of room,
    // and ten spawns in a row make a lucky pass unlikely.
    GameManager::instance->spawnerCompoundPercentage = 1000;
    EXPECT_FALSE(DiceCompoundSpawner::DoubleSpotAvailable());
    for (int i = 0; i < 10; ++i) {
        DiceCompound::instance->RespawnDiceCompound(GameManager::RANDOM_DICE_TYPE);
        s.Frames(1);
        EXPECT_EQ(s.PieceDice().size(), 1u);
    }
    // Columns 1 and 2 of the top row are now free side by side, and that one spot is enough for a
    // pair.
    s.SetBoard({"1..21", "21212", "12121", "21212", "12121"});
    EXPECT_TRUE(DiceCompoundSpawner::DoubleSpotAvailable());
    DiceCompound::instance->RespawnDiceCompound(GameManager::RANDOM_DICE_TYPE);
    s.Frames(1);
    EXPECT_EQ(s.PieceDice().size(), 2u);
}

}  // namespace
}  // namespace pf::merge
