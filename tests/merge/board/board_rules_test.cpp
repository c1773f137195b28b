// The board's rules on their own: neighbours, groups, nearest tiles, check order, dice draws,
// score, coins, levels and the stored settings behind them.
#include <gtest/gtest.h>

#include <map>

#include "merge/board/board_session.h"
#include "merge/board/dice.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/find_nearest_tile.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_map.h"
#include "merge/board/grid_tile.h"
#include "merge/board/level_handler.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/board/tile_checker.h"
#include "merge/board/tile_finder.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace pf::merge {
namespace {

// Checks the merge board's rules by calling them directly on a board session instead of dragging
// dice. The fixture gives each of its tests a fresh session, whose SetBoard() fills the tiles from
// five strings and whose Tile() takes the row before the column. The rules find the board through
// shared instances such as GridMap::instance, so the session has to exist before they are called.
// The score tests that need stored values build their own session, because those must be passed in
// when it is created.
class BoardRules : public ::testing::Test {
protected:
    BoardSession s;
};

TEST_F(BoardRules, TheBoardIsTwentyFiveTilesMadeFromTheTemplateWhichGoes) {
    GridMap* map = GridMap::instance.get();
    ASSERT_EQ(map->tiles.size(), 25u);
    // A set drops duplicates, so 25 entries at the end prove that each of the five by five cells
    // was made exactly once.
    std::set<std::pair<int, int>> cells;
    for (const Ref<GridTile>& t : map->tiles) {
        cells.insert({t->rowIndex, t->tileIndex});
        const Vector3 p = t->transform()->position();
        // Tiles are 0.9 apart: column 2 lies at x = -1.8 + 1.8 = 0, and row 4 at y = 2.8 - 3.6 =
        // -0.8, so y falls as the row number rises.
        EXPECT_NEAR(p.x, -1.8f + 0.9f * static_cast<float>(t->tileIndex), 1e-4);
        EXPECT_NEAR(p.y, 2.8f - 0.9f * static_cast<float>(t->rowIndex), 1e-4);
        EXPECT_EQ(t->gameObject()->name, "Tile_" + std::to_string(t->tileIndex));
        EXPECT_EQ(t->transform()->parent()->gameObject()->name,
                  "Row_" + std::to_string(t->rowIndex));
    }
    EXPECT_EQ(cells.size(), 25u);
    EXPECT_EQ(s.engine().FindActive("GridTile"), nullptr) << "the template is gone";
}

TEST_F(BoardRules, NeighboursStopAtTheEdges) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TileFinder::FindLeft(0, i), nullptr);
        EXPECT_EQ(TileFinder::FindRight(4, i), nullptr);
        EXPECT_EQ(TileFinder::FindTop(i, 0), nullptr);
        EXPECT_EQ(TileFinder::FindBottom(i, 4), nullptr);
    }
    // TileFinder takes the column first and Tile() the row first, so (2, 1) here is the tile at
    // row 1, column 2, and its left neighbour is Tile(1, 1).
    EXPECT_EQ(TileFinder::FindLeft(2, 1), s.Tile(1, 1));
    EXPECT_EQ(TileFinder::FindRight(2, 1), s.Tile(1, 3));
    EXPECT_EQ(TileFinder::FindTop(2, 1), s.Tile(0, 2));
    EXPECT_EQ(TileFinder::FindBottom(2, 1), s.Tile(2, 2));
}

TEST_F(BoardRules, GroupsJoinEqualValuesOrthogonallyInDiscoveryOrder) {
    struct Case {
        const char* name;
        // One string per row and one character per column; a dot is an empty tile. Empty tiles
        // group like equal values: left of the wall there are two columns of five, which makes 10.
        std::vector<std::string> board;
        int row, column;
        size_t size;
    } cases[] = {
        {"an L of three fives", {"5....", "55...", ".....", ".....", "....."}, 1, 1, 3},
        {"fives parted by a four", {".....", "545..", ".....", ".....", "....."}, 1, 0, 1},
        {"diagonal fives", {"5....", ".5...", "..5..", ".....", "....."}, 1, 1, 1},
        {"the empty region around a wall", {"..1..", "..1..", "..1..", "..1..", "..1.."}, 0, 0, 10},
        {"a whole empty board", {".....", ".....", ".....", ".....", "....."}, 4, 4, 25},
    };
    for (const Case& c : cases) {
        s.SetBoard(c.board);
        const std::vector<GridTile*> group =
            TileChecker::GetMatchingTileList(s.Tile(c.row, c.column));
        EXPECT_EQ(group.size(), c.size) << c.name;
        ASSERT_FALSE(group.empty());
        // The tile the search starts from is part of its group and comes first.
        EXPECT_EQ(group.front(), s.Tile(c.row, c.column)) << c.name;
    }
    // Breadth first, neighbours left, right, top, bottom; each found tile points back.
    s.SetBoard({".....", ".222.", "..2..", ".....", "....."});
    GridTile* target = s.Tile(1, 2);
    // Set beforehand so that the last check can tell whether the search overwrote the starting
    // tile's direction.
    target->findDirection = GridTile::FindDirection::left;
    const std::vector<GridTile*> group = TileChecker::GetMatchingTileList(target);
    ASSERT_EQ(group.size(), 4u);
    EXPECT_EQ(group[1], s.Tile(1, 1));
    EXPECT_EQ(group[2], s.Tile(1, 3));
    EXPECT_EQ(group[3], s.Tile(2, 2));
    // The direction leads back to the tile it was found from: this one lies left of the target, so
    // it points right, and the one below points to the top.
    EXPECT_EQ(group[1]->findDirection, GridTile::FindDirection::right);
    EXPECT_EQ(group[2]->findDirection, GridTile::FindDirection::left);
    EXPECT_EQ(group[3]->findDirection, GridTile::FindDirection::top);
    EXPECT_EQ(target->findDirection, GridTile::FindDirection::left) << "the target keeps its own";
}

TEST_F(BoardRules, TheNearestTileIsMeasuredInThreeDimensionsAndTiesGoToTheMapsFirst) {
    const Vector3 a = s.TileWorld(2, 1), b = s.TileWorld(2, 2);
    const DistancedTile between = FindNearestTile::find((a + b) * 0.5f);
    GridMap* map = GridMap::instance.get();
    // The position in the map's list decides a tie, so the expected tile is worked out from that
    // list rather than assumed.
    auto index = [&](GridTile* t) {
        for (size_t i = 0; i < map->tiles.size(); ++i) {
            if (map->tiles[i].get() == t) return i;
        }
        return map->tiles.size();
    };
    EXPECT_EQ(between.tile.get(),
              index(s.Tile(2, 1)) < index(s.Tile(2, 2)) ? s.Tile(2, 1) : s.Tile(2, 2));
    // Half of the 0.9 between the two tiles.
    EXPECT_NEAR(between.distance, 0.45f, 1e-4);
    // Three units off the board's plane, the tile is still the nearest, but the distance now
    // counts the depth: 3.0 instead of 0.
    const DistancedTile above = FindNearestTile::find(b + Vector3{0, 0, -3});
    EXPECT_EQ(above.tile.get(), s.Tile(2, 2));
    EXPECT_NEAR(above.distance, 3.0f, 1e-4);
}

TEST_F(BoardRules, RaisingATileGoesPastSevenToEightOnlyForTheInstantOfABombMerge) {
    struct Case {
        int from, to;
    } cases[] = {{1, 2}, {6, 7}, {7, 8}, {8, 8}};
    for (const Case& c : cases) {
        GridTile* tile = s.Tile(0, 0);
        // The same tile is reused, so its value is set again before each raise.
        tile->tileValue = c.from;
        EXPECT_EQ(tile->IncreaseTileValue(), c.to) << c.from;
        EXPECT_EQ(tile->tileValue, c.to);
    }
    // The ceiling builds up over all the cases, so it is checked once after the loop; changing the
    // cases can change this number.
    EXPECT_EQ(DicePointHandler::instance->DiceScore, 5) << "the ceiling rose one per raise past it";
}

TEST_F(BoardRules, CheckOrderPutsTheLowerValueFirstAndTheLaterOfEqualValues) {
    struct Case {
        std::vector<int> values;
        std::vector<int> order;  // indices of the input
    } cases[] = {
        {{3, 2}, {1, 0}}, {{2, 3}, {0, 1}}, {{4, 4}, {1, 0}}, {{5}, {0}}, {{3, 1, 2}, {1, 0, 2}}};
    // Three tiles are not fully sorted: for {3, 1, 2} the 1 moves to the front, and 3 and 2 keep
    // their order.
    for (const Case& c : cases) {
        std::vector<GridTile*> tiles;
        for (size_t i = 0; i < c.values.size(); ++i) {
            GridTile* t = s.Tile(4, static_cast<int>(i));
            t->tileValue = c.values[i];
            tiles.push_back(t);
        }
        const std::vector<GridTile*> ordered = ReOrderTiles(tiles);
        ASSERT_EQ(ordered.size(), c.order.size());
        for (size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(ordered[i], tiles[c.order[i]]) << i;
    }
}

TEST_F(BoardRules, ADrawnSevenSurvivesOnlyWhenTheRollPassesTheProbability) {
    DicePointHandler* range = DicePointHandler::instance.get();
    GameManager* game = GameManager::instance.get();
    // Lets the dice draw values up to 7; the count below relies on a 7 being one of seven equal
    // draws.
    range->DiceScore = 7;
    auto sevens = [&](int probability) {
        game->spiderProbability = probability;
        int n = 0;
        for (int i = 0; i < 70000; ++i) n += Dice::GetRandomDiceValue() == 7 ? 1 : 0;
        return n;
    };
    // 1 in 7 draws a 7, and 20 rolls in 101 keep it: about 1,980 of 70,000.
    const int at80 = sevens(80);
    // For about 1,980 hits in 70,000 draws the standard deviation is about 44, so a margin of 250
    // leaves chance very little room to fail the test.
    EXPECT_NEAR(at80, 1980, 250);
    EXPECT_NEAR(sevens(0), 1980, 250) << "0 counts as 80";
    // All the drawn sevens are kept, so about 70,000 / 7 = 10,000 are expected.
    EXPECT_NEAR(sevens(-1), 10000, 400) << "a probability below every roll keeps every 7";
    // No roll from 0 to 100 is above 100, so this count is exact and needs no margin.
    EXPECT_EQ(sevens(100), 0);
}

TEST(ScoreRules, CoinAwardsAndLevels) {
    struct Award {
        int score;
        bool ads;
        // Without the advertisement the award is the score divided by 4 in whole numbers, times 2:
        // 7 gives 1 * 2 = 2 and 3 gives 0. With it the award is the whole score.
        int coins;
    } awards[] = {{0, false, 0}, {3, false, 0},     {7, false, 2},
                  {7, true, 7},  {400, false, 200}, {401, true, 401}};
    for (const Award& a : awards) EXPECT_EQ(CoinAward(a.score, a.ads), a.coins) << a.score;
    struct Level {
        int exp;
        int level;
        // Each level spans 1,000 points: 2500 is two full levels and half of the third. A negative
        // value counts as the start of level 1.
        float fill;
    } levels[] = {{0, 1, 0}, {999, 1, 0.999f}, {1000, 2, 0}, {2500, 3, 0.5f}, {-5, 1, 0}};
    for (const Level& l : levels) {
        EXPECT_EQ(LevelHandler::GetLevelByExp(l.exp), l.level) << l.exp;
        EXPECT_NEAR(LevelHandler::fillValueByExp(l.exp), l.fill, 1e-6) << l.exp;
        // The handler also keeps the level in a static member, which must match the experience
        // just asked about.
        EXPECT_EQ(LevelHandler::level, l.level);
    }
}

TEST(ScoreRules, ScoresAndCoinsAreStoredTheMomentTheyChange) {
    BoardSession::Options o;
    o.ints = {{"HIGHSCORE", 10}, {"LIFETIMESCORE", 995}, {"SPECIALPOINTS", 50}};
    BoardSession s(o);
    ScoreHandler* score = ScoreHandler::instance.get();
    ASSERT_EQ(score->highScore, 10);
    // The lifetime score becomes 995 + 8 = 1003, while 8 is still below the stored high score of
    // 10.
    score->increaseScore(8);
    EXPECT_EQ(PlayerPrefs::GetInt("LIFETIMESCORE", 0), 1003);
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE", 0), 10);
    // 8 + 3 = 11 passes the old high score by one.
    score->increaseScore(3);
    EXPECT_EQ(score->highScore, 11);
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE", 0), 11) << "stored as soon as it is passed";
    score->removeSpecialPoints(20);
    EXPECT_EQ(score->specialPoints, 30);
    EXPECT_EQ(PlayerPrefs::GetInt("SPECIALPOINTS", 0), 30) << "spent coins are stored at once";
    score->PayCoinAward(false);  // 11 / 4 * 2 = 4
    EXPECT_EQ(PlayerPrefs::GetInt("SPECIALPOINTS", 0), 34);
    // Clears the running score only; the high score stays.
    score->reset();
    EXPECT_EQ(score->score, 0);
    EXPECT_EQ(score->highScore, 11);
}

TEST(ScoreRules, StoredValuesThatAreNotCountsGiveTheDefaults) {
    BoardSession::Options o;
    // None of these can be read as its setting: a word where a number belongs, and two spellings
    // that do not count as set. The shovel's flag is left out, to cover a missing value as well.
    o.strings = {{"HIGHSCORE", "lots"}, {"fristUseDustbin", "yes"}, {"first_use_explode", "TRUE"}};
    o.ints = {{"SPECIALPOINTS", -40}, {"playTimes", -1}};
    BoardSession s(o);
    ScoreHandler* score = ScoreHandler::instance.get();
    EXPECT_EQ(score->highScore, 0);
    EXPECT_EQ(score->specialPoints, 0);
    // A negative count is replaced by 0 as well, not kept.
    EXPECT_EQ(score->numberOfTime, 0);
    score->LoadFirstUseDustbin();
    score->LoadFristUseExplodeSkil();
    score->LoadFristUseShovelState();
    EXPECT_FALSE(ScoreHandler::IsSet(score->fristUseDustbin));
    EXPECT_FALSE(ScoreHandler::IsSet(score->fristUseExplodeSkill));
    EXPECT_FALSE(ScoreHandler::IsSet(score->fristUseShovel));
}

}  // namespace
}  // namespace pf::merge
