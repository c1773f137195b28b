// What the shipped "Game" scene gives the board: the value range, and a layout the bomb and the
// piece can work with.
#include <gtest/gtest.h>

#include "merge/board/camera_manager.h"
#include "merge/board/dice_compound.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/explode_skill.h"
#include "merge/board/grid_map.h"
#include "merge/board/grid_tile.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/merge_scene.h"

namespace pf::merge {
namespace {

std::unique_ptr<Engine> ShippedGame(int debugSetting) {
    auto engine = std::make_unique<Engine>(EngineConfig{});
    if (debugSetting >= 0) PlayerPrefs::SetInt(kMergeDebugModeKey, debugSetting);
    RegisterMergeScene(*engine);
    engine->LoadSceneNow("Game");
    engine->StepFrames(2);
    return engine;
}

TEST(ShippedScene, DiceComeFromTheWholeRangeUnlessTheDebugSettingIsOn) {
    struct Case {
        int setting;  // -1: not stored
        bool debug;
        int lowest, ceiling;
    } cases[] = {{-1, false, 1, 2}, {0, false, 1, 2}, {1, true, 6, 7}};
    for (const Case& c : cases) {
        auto engine = ShippedGame(c.setting);
        DicePointHandler* range = DicePointHandler::instance.get();
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->debugmode, c.debug) << c.setting;
        EXPECT_EQ(range->minumDiceScore, c.lowest) << c.setting;
        EXPECT_EQ(range->DiceScore, c.ceiling) << c.setting;
    }
}

TEST(ShippedScene, TheBombsBoxCoversTheBoardAndLeavesTheHomesOfBombAndPieceOutside) {
    auto engine = ShippedGame(-1);
    // The menu has moved the camera away; the homes are measured as the board sees them.
    CameraManager::MoveCameraHome();
    ASSERT_TRUE(CameraManager::CameraAtHome());
    GridMap* map = GridMap::instance.get();
    ASSERT_EQ(map->tiles.size(), 25u);
    for (const Ref<GridTile>& t : map->tiles) {
        const Vector3 p = t->transform()->position();
        // The whole tile, not just its centre, lies inside the box.
        for (float dx : {-0.45f, 0.45f}) {
            for (float dy : {-0.45f, 0.45f}) {
                EXPECT_TRUE(InsideBombArea(p + Vector3{dx, dy, 0}))
                    << t->rowIndex << "," << t->tileIndex;
            }
        }
    }
    // A bomb pressed and released at home must not blow up a row.
    EXPECT_FALSE(InsideBombArea(ExplodeSkill::instance->homeWorld()));
    // The piece at home is off the board: a tap there never drops it.
    const Vector3 home = DiceCompound::instance->homeWorld();
    for (const Ref<GridTile>& t : map->tiles) {
        EXPECT_GT(Vector3::Distance(t->transform()->position(), home), 0.45f + 0.45f);
    }
    // The piece's and the bomb's press areas (1 unit around each home) do not overlap.
    const Vector3 bomb = ExplodeSkill::instance->homeWorld();
    EXPECT_GT(Vector2::Distance({home.x, home.y}, {bomb.x, bomb.y}), 2.0f);
}

}  // namespace
}  // namespace pf::merge
