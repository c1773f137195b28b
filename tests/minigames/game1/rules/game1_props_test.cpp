/*
 * Checks how a prop is armed, paid for and used. A press arms a prop only when the diamonds cover
 * its price, while prop 1 is armed by the reward of a video. The price is taken on use and not on
 * arming, so it is checked at both moments. Use clears the cells and stops there;
 * UsePropAndResolve goes on until the board is full again. The loader and GM are singletons, so
 * the table of clearing cases calls Restart before each case to begin with untouched counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hub/state/constant.h"
#include "minigames/game1/rules/game1_fixture.h"

namespace pf::game1 {
namespace {

using Press = Game1DataLoader::PropPress;
using test::Board;
using test::Game1Test;
using test::QuietBoard;

TEST_F(Game1Test, APropArmsOnlyWhenItCanBePaid) {
    struct Case {
        int type, diamonds;
        Press first, second;
    };
    // Prices are stored by prop number minus one, so entry 1 belongs to prop 2 and entry 2 to prop
    // 3.
    const int hammer = hub::Constant::COMMON_CONFIG_PROP[1];
    const int star = hub::Constant::COMMON_CONFIG_PROP[2];
    const std::vector<Case> cases = {
        {2, hammer - 1, Press::CannotPay, Press::CannotPay},
        {2, hammer, Press::Armed, Press::Disarmed},
        {3, star - 1, Press::CannotPay, Press::CannotPay},
        {3, star, Press::Armed, Press::Disarmed},
        {1, 0, Press::VideoRequested, Press::VideoRequested},
        {4, 100000, Press::Unknown, Press::Unknown},
    };
    StartOn(QuietBoard());
    // The cases share one game. That works because the second press leaves nothing armed, whatever
    // the first one did.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "prop " << c.type << " with " << c.diamonds);
        gm().SetDiamond(c.diamonds);
        EXPECT_EQ(loader().OnClickProp(c.type), c.first);
        EXPECT_EQ(loader().CurPropId(), c.first == Press::Armed ? c.type : 0);
        EXPECT_EQ(loader().OnClickProp(c.type), c.second);
        EXPECT_EQ(loader().CurPropId(), 0);
    }
    loader().OnClickProp(1);
    EXPECT_EQ(loader().CurPropId(), 0) << "the video prop waits for its reward";
    loader().OnPropVideoRewarded();
    EXPECT_EQ(loader().CurPropId(), 1);
    EXPECT_EQ(loader().OnClickProp(1), Press::Disarmed) << "pressed again, no second video";
    EXPECT_EQ(loader().CurPropId(), 0);
    loader().OnPropVideoRewarded();
    EXPECT_EQ(loader().Use(0), std::vector<int>{0}) << "prop 1 clears the tapped cell, cell 0 too";
}

// What each prop clears on the quiet board, whose cell 12 holds a number found four more times.
TEST_F(Game1Test, EachPropClearsItsCellsAndIsCharged) {
    struct Case {
        int prop, cell;
        // Cells are numbered row by row in fives. Cell 12 is row 2, column 2, so prop 2 takes 10
        // to 14 and 2, 7, 12, 17 and 22: nine cells, with the crossing counted once.
        std::vector<int> cleared;  // sorted
    };
    const Board quiet = QuietBoard();
    std::vector<int> sameAs12;
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
        // Cell 12 holds 7, which the quiet board has once in each row: cells 1, 9, 12, 15 and 23.
        // No two of them touch, so prop 3 has to search the whole board and not just a group.
        if (quiet[i] == quiet[12]) sameAs12.push_back(i);
    }
    ASSERT_EQ(sameAs12.size(), 5u);
    const std::vector<Case> cases = {
        {1, 7, {7}},
        {2, 0, {0, 1, 2, 3, 4, 5, 10, 15, 20}},  // a corner: its row and its column
        {2, 12, {2, 7, 10, 11, 12, 13, 14, 17, 22}},
        {3, 12, sameAs12},  // the tapped cell included
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "prop " << c.prop << " on " << c.cell);
        Restart();
        StartOn(quiet);
        gm().SetDiamond(1000);
        if (c.prop == 1) {
            loader().OnPropVideoRewarded();
        } else {
            ASSERT_EQ(loader().OnClickProp(c.prop), Press::Armed);
        }
        std::vector<int> cleared = loader().Use(c.cell);
        std::sort(cleared.begin(), cleared.end());
        EXPECT_EQ(cleared, c.cleared);
        for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
            const bool gone = std::find(c.cleared.begin(), c.cleared.end(), i) != c.cleared.end();
            EXPECT_EQ(loader().GetNumber(i), gone ? 0 : quiet[i]) << i;
        }
        EXPECT_EQ(gm().Diamond(), 1000 - hub::Constant::COMMON_CONFIG_PROP[c.prop - 1]);
        EXPECT_EQ(loader().CurPropId(), 0) << "a prop works once";
        EXPECT_EQ(loader().Score(), 0) << "cleared cells score nothing";
        EXPECT_EQ(Achive(Game1DataLoader::ACHIVE_PROP_USED), 1);
        EXPECT_EQ(gm().GetSavedGameMap(), loader().BoardText());
    }
}

TEST_F(Game1Test, APropIsRefusedWhenTheDiamondsRanOutSinceItWasArmed) {
    StartOn(QuietBoard());
    gm().SetDiamond(hub::Constant::COMMON_CONFIG_PROP[2]);
    ASSERT_EQ(loader().OnClickProp(3), Press::Armed);
    // The diamonds drop below the price after arming. The refused use must leave board and
    // diamonds as they were, and it also disarms the prop.
    gm().SetDiamond(10);
    EXPECT_TRUE(loader().Use(12).empty());
    EXPECT_EQ(loader().BoardText(), test::BoardText(QuietBoard()));
    EXPECT_EQ(gm().Diamond(), 10);
    EXPECT_FALSE(loader().UsePropAndResolve(12)) << "nothing is armed any more";
}

TEST_F(Game1Test, AUsedPropLeavesAFullBoard) {
    StartOn(QuietBoard());
    gm().SetDiamond(1000);
    ASSERT_EQ(loader().OnClickProp(2), Press::Armed);
    ASSERT_TRUE(loader().UsePropAndResolve(12));
    // The prop empties nine cells, so a full board here means that the fall, the refill and any
    // chain of merges have run to their end.
    EXPECT_FALSE(loader().IsPlaying());
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) EXPECT_GE(loader().GetNumber(i), 1);
    EXPECT_EQ(loader().LifeText(), "1,1,1,1,1") << "a prop takes no life";
}

}  // namespace
}  // namespace pf::game1
