// The player's piece on the board's scene: drops by pointer, refusals, turns and the spawn rule.
#include <gtest/gtest.h>

#include "merge/board/board_session.h"
#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "platform/core/transform.h"

namespace pf::merge {
namespace {

class PieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::instance->StartGame();
        s.Frames(30);
    }
    BoardSession s;
};

TEST_F(PieceTest, ASingleDieDraggedOntoAFreeTileStandsThereAndANewPieceComes) {
    s.SetPiece({3});
    s.DropOn(2, 2);
    EXPECT_EQ(s.Board()[2][2], 3);
    Dice* placed = s.Tile(2, 2)->placedDice.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->tag, "Dice");
    EXPECT_EQ(placed->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(placed->transform()->position().z, -0.01f);
    EXPECT_EQ(s.Played("drop"), 1);
    const nlohmann::json m = s.Merge();
    EXPECT_FALSE(m["piece"].empty());
    EXPECT_FALSE(m["isDropping"].get<bool>());
}

}  // namespace
}  // namespace pf::merge
