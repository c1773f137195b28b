// A merge resolution belongs to the merger, whoever awaits it: stopping it there ends the drop.
#include <gtest/gtest.h>

#include "merge/board/board_session.h"
#include "merge/board/game_manager.h"
#include "merge/board/merger.h"

namespace pf::merge {
namespace {

TEST(ResolutionStop, StoppingTheResolutionAloneEndsTheDropThatAwaitsIt) {
    BoardSession s;
    GameManager::instance->StartGame();
    s.Frames(30);
    s.SetBoard({".....", "....1", "....1", "....1", "11111"});
    s.SetPiece({1});
    s.DragFirstDieTo(s.TileWorld(0, 4), false);
    Merger* merger = s.objects().merger.get();
    ASSERT_TRUE(merger->resolving);
    ASSERT_TRUE(s.Merge()["isDropping"].get<bool>());
    merger->StopResolution();
    s.Frames(5);
    EXPECT_FALSE(merger->resolving);
    EXPECT_FALSE(s.Merge()["isDropping"].get<bool>()) << "the piece may be dragged again";
}

}  // namespace
}  // namespace pf::merge
