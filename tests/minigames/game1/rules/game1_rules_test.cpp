/*
 * Checks the rules of a number game on a board of 5 by 5 cells, with cell 0 at the left of the
 * bottom row and cell 24 at the right of the top one. In a turn TakeLife adds the front life to a
 * cell, ResolveLife merges a group of three or more, AddLife gives a new life, Down lets numbers
 * fall, and AutoDelete looks for the next group. Some tests call these steps singly to see the
 * state between them, others use PlaceAndResolve. The steps record events in a queue that reading
 * empties, so tests drain it before the step they examine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "minigames/game1/rules/game1_fixture.h"

namespace pf::game1 {
namespace {

using Kind = Game1Event::Kind;
using test::Board;
using test::Game1Test;
using test::QuietBoard;

// With no guide key stored, the first start uses a fixed board instead of a drawn one, which is
// why its exact text can be checked.
TEST_F(Game1Test, FirstStartShowsTheGuideBoardWithFiveLivesOfOne) {
    loader().Start();
    EXPECT_EQ(loader().BoardText(), "4,1,1,5,5,1,3,2,4,2,3,2,1,2,1,3,2,1,2,3,5,4,5,3,2");
    EXPECT_EQ(loader().LifeText(), "1,1,1,1,1");
    EXPECT_EQ(gm().GetSavedGameID(), Game1DataLoader::GAME_ID);
    EXPECT_EQ(gm().GetSavedGameMap(), loader().BoardText());
    EXPECT_EQ(gm().GetSavedLife(), loader().LifeText());
}

// The guide board's two first moves: the life of 1 on a cell without equal neighbours, and on
// cell 12, whose new 2 joins five other 2s.
TEST_F(Game1Test, GuideBoardFirstMoves) {
    // Cell 0 goes from 4 to 5 and meets no other 5, so nothing merges. Cell 12 goes from 1 to 2
    // and joins five other 2s: five cells are cleared, for 10·2·5 = 100 points and 4·2·5 = 40
    // experience, and a 3 is left.
    struct Case {
        int cell;
        std::vector<int> group;
        int score, exp, target;
    };
    const std::vector<Case> cases = {
        {0, {0}, 0, 0, 5},
        {12, {12, 11, 16, 13, 18, 7}, 100, 40, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        Restart();
        loader().Start();
        loader().TakeEvents();

        ASSERT_EQ(loader().TakeLife(c.cell), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(Game1DataLoader::GUIDE_KEY, 0), 1) << "the guide is done";
        // The order matters. The target comes first, then each neighbour followed by what is
        // reached through it: 11 leads to 16, 13 leads to 18, and 7 comes last.
        EXPECT_EQ(loader().GetDeletList(c.cell), c.group);
        const bool merges = c.group.size() >= 3;
        EXPECT_EQ(loader().ResolveLife(c.cell), merges);

        EXPECT_EQ(loader().GetNumber(c.cell), c.target);
        EXPECT_EQ(loader().Score(), c.score);
        EXPECT_EQ(gm().Exp(), c.exp);
        // A place event keeps the number from before the life. That is 1 on cell 12, two below the
        // final 3, and 4 on cell 0, one below the final 5.
        std::vector<Game1Event> expected = {{.kind = Kind::place,
                                             .cell = c.cell,
                                             .value = 1,
                                             .before = {c.target - (merges ? 2 : 1)}}};
        if (merges) {
            // A merge event keeps the numbers as they stood when the group merged, with the life
            // already added: six 2s on the guide board.
            expected.push_back({.kind = Kind::merge,
                                .cell = c.cell,
                                .value = c.target,
                                .cells = c.group,
                                .before = std::vector<int>(c.group.size(), c.target - 1)});
        }
        std::vector<Game1Event> events = loader().TakeEvents();
        // A merge may also draw a heart. That is left to chance and not part of this case, so such
        // an event is taken out before the comparison.
        std::erase_if(events, [](const Game1Event& e) { return e.kind == Kind::heartAppear; });
        EXPECT_EQ(events, expected) << "nothing falls before the view asks";
        // The loop starts at 1 because the first cell of the group is the target, which keeps its
        // number. The others stay 0 until Down is called.
        for (size_t i = 1; merges && i < c.group.size(); ++i) {
            EXPECT_EQ(loader().GetNumber(c.group[i]), 0);
        }
        // The front life is gone, the other four have moved up one slot, and the empty slot is the
        // last one.
        EXPECT_EQ(loader().LifeText(), "1,1,1,1,0");
        EXPECT_EQ(gm().GetSavedGameMap(), loader().BoardText()) << "saved after the step";
        EXPECT_EQ(gm().GetSavedLife(), loader().LifeText());
        EXPECT_EQ(gm().GetScore(1), c.score);
        EXPECT_EQ(Task(Game1DataLoader::TASK_LIFE_PLACED), 1);
    }
}

// A row of n equal numbers v completed by a life of 1: 10·v·(n−1) points, 4·v·(n−1)
// experience, v + 1 left in the target, and the hub's counters stepped.
TEST_F(Game1Test, MergeScoresCountsAndRaisesTheTarget) {
    struct Case {
        int v, n;
    };
    for (const Case c : {Case{4, 3}, Case{2, 5}, Case{5, 4}, Case{3, 3}}) {
        SCOPED_TRACE(testing::Message() << c.n << " of " << c.v);
        Restart();
        Board board = QuietBoard();
        // Cells 0 to n - 2 hold v and the target beside them v - 1, so a life of 1 completes the
        // row. For v = 4 and n = 3 the row is 4, 4, 3: two cells are cleared, for 80 points and 32
        // experience, and a 5 is left.
        for (int i = 0; i < c.n - 1; ++i) board[i] = c.v;
        const int target = c.n - 1;
        board[target] = c.v - 1;
        StartOn(board);
        loader().TakeEvents();

        ASSERT_EQ(loader().TakeLife(target), 1);
        ASSERT_TRUE(loader().ResolveLife(target));
        const int cleared = c.n - 1;
        EXPECT_EQ(loader().Score(), 10 * c.v * cleared);
        EXPECT_EQ(gm().Exp(), 4 * c.v * cleared);
        EXPECT_EQ(loader().GetNumber(target), c.v + 1);
        EXPECT_EQ(loader().MaxScore(), loader().Score());
        EXPECT_EQ(gm().GetScoreRecord(1), loader().Score());
        EXPECT_TRUE(loader().IsPlaying());

        EXPECT_EQ(Task(Game1DataLoader::TASK_CLEAR), cleared);
        // The highest value counts numbers made by merging. The 6s to 10s already on the quiet
        // board do not raise it.
        EXPECT_EQ(Task(Game1DataLoader::TASK_MAX_VALUE), c.v + 1);
        EXPECT_EQ(Achive(Game1DataLoader::ACHIVE_CLEAR), cleared);
        EXPECT_EQ(Achive(Game1DataLoader::ACHIVE_MAX_VALUE), c.v + 1);
        EXPECT_EQ(Achive(Game1DataLoader::ACHIVE_SCORE), loader().Score());
        // The event for a new highest number comes from 6 upwards, so in this table only the row
        // of 5s records one.
        EXPECT_EQ(Take(Kind::compMaxNumber).size(), c.v + 1 >= 6 ? 1u : 0u);
    }
}

TEST_F(Game1Test, AHighestValueAlreadyReachedIsNotRaisedAgain) {
    // The merge below makes a 7 of three 6s. That would be enough for the event, but 9 has been
    // reached before, so neither counter moves and nothing is recorded.
    hub::TaskData::GetInstance().Add(Game1DataLoader::TASK_MAX_VALUE, 9, false);
    hub::AchiveData::GetInstance().Add(Game1DataLoader::ACHIVE_MAX_VALUE, 9, false);
    Board board = QuietBoard();
    board[0] = board[1] = 6;
    board[2] = 5;
    StartOn(board);
    loader().TakeLife(2);
    ASSERT_TRUE(loader().ResolveLife(2));
    EXPECT_EQ(Task(Game1DataLoader::TASK_MAX_VALUE), 9);
    EXPECT_EQ(Achive(Game1DataLoader::ACHIVE_MAX_VALUE), 9);
    EXPECT_TRUE(Take(Kind::compMaxNumber).empty());
}

// Row 0 holds 3, 3, 2 and the cells above the two 3s hold 4s: the life makes a 4 of the 2 and
// merges the 3s into it; the 4s fall beside it and merge by themselves.
TEST_F(Game1Test, NumbersThatFallIntoAGroupMergeByThemselves) {
    Board board = QuietBoard();
    board[0] = board[1] = 3;
    board[2] = 2;
    board[5] = board[6] = 4;
    // With a single life in hand, TakeLife leaves five empty slots, so the life that the merge
    // earns has to land in slot 0.
    StartOn(board, {1, 0, 0, 0, 0});
    loader().TakeEvents();

    loader().TakeLife(2);
    ASSERT_TRUE(loader().ResolveLife(2));
    EXPECT_EQ(loader().AddLife(), 0) << "the merge's life goes to the first empty slot";
    loader().Down();
    const std::vector<Game1Event> drops = Take(Kind::drop);
    ASSERT_EQ(drops.size(), 1u);
    // Each move is a pair of from and to. In columns 0 and 1 the four upper numbers come down one
    // cell, lowest first, which leaves cells 20 and 21 at the top for new numbers.
    const std::vector<sDropData> expectedMoves = {{5, 0}, {10, 5}, {15, 10}, {20, 15},
                                                  {6, 1}, {11, 6}, {16, 11}, {21, 16}};
    EXPECT_EQ(drops[0].moves, expectedMoves);
    EXPECT_EQ(drops[0].cells, (std::vector<int>{20, 21}));
    for (int cell : drops[0].cells) {
        EXPECT_GE(loader().GetNumber(cell), 1);
        EXPECT_LE(loader().GetNumber(cell), 5);
    }
    ASSERT_EQ(loader().AutoDelete(), Game1DataLoader::ChainStep::Merged);
    const std::vector<Game1Event> merges = Take(Kind::merge);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].cells, (std::vector<int>{2, 1, 0}))
        << "the scan from cell 24 down meets the group at its highest cell";
    EXPECT_EQ(merges[0].cell, 2);
    EXPECT_EQ(loader().GetNumber(2), 5);
    // The first merge clears two 3s for 60 points and the second two 4s for 80, which makes 140.
    EXPECT_EQ(loader().Score(), 2 * 30 + 2 * 40);
}

TEST_F(Game1Test, AutoDeleteTakesTheHighestGroupFirstAndEndsTheChainWhenNoneIsLeft) {
    Board board = QuietBoard();
    // Both groups are there from the start and nothing falls in between, so the order of the
    // targets shows the order of the scan alone: 24 first, then 2.
    board[0] = board[1] = board[2] = 1;     // bottom row
    board[22] = board[23] = board[24] = 2;  // top row
    StartOn(board);
    loader().TakeEvents();
    EXPECT_EQ(loader().AutoDelete(), Game1DataLoader::ChainStep::Merged);
    EXPECT_EQ(loader().AutoDelete(), Game1DataLoader::ChainStep::Merged);
    std::vector<int> targets;
    for (const Game1Event& e : Take(Kind::merge)) targets.push_back(e.cell);
    EXPECT_EQ(targets, (std::vector<int>{24, 2}));
    // The merges left cells 0, 1, 22 and 23 empty. They are filled by hand with numbers that
    // complete no group, so that AutoDelete finds nothing more to do.
    loader().setNumber(0, 9);
    loader().setNumber(1, 8);
    loader().setNumber(22, 9);
    loader().setNumber(23, 8);
    EXPECT_EQ(loader().AutoDelete(), Game1DataLoader::ChainStep::None);
    EXPECT_FALSE(loader().IsPlaying()) << "the chain is over";
}

TEST_F(Game1Test, TheHeartRaisesTheSmallestCellAndGoes) {
    Board board = QuietBoard();
    board[12] = 1;  // the smallest; its neighbours 11 and 13 are 2s once the heart raises it
    board[11] = board[13] = 2;
    StartOn(board);
    // The heart lies on cell 4 but acts on the smallest number, wherever that is. With no group on
    // the board, AutoDelete uses it up and raises cell 12 from 1 to 2.
    loader().SetHeartIndex(4);
    loader().TakeEvents();

    EXPECT_EQ(loader().AutoDelete(), Game1DataLoader::ChainStep::HeartUsed);
    EXPECT_EQ(loader().TakeEvents(),
              (std::vector<Game1Event>{{.kind = Kind::heartUse, .cell = 12, .value = 2}}));
    EXPECT_EQ(loader().HeartIndex(), -1);
    EXPECT_EQ(loader().AutoDelete(), Game1DataLoader::ChainStep::Merged)
        << "the raised cell completes a group";
    EXPECT_EQ(loader().GetNumber(13), 3) << "met from the top-right end of the row";
    loader().setNumber(11, 9);
    loader().setNumber(12, 8);
    EXPECT_EQ(loader().AutoDelete(), Game1DataLoader::ChainStep::None)
        << "no group and no heart end the chain";
}

TEST_F(Game1Test, AHeartAppearsOnAMergesTargetAndOnlyOneAtATime) {
    StartOn(QuietBoard());
    loader().TakeEvents();
    // Three equal numbers merged over and over into cell 0 until the 3-in-99 draw hits.
    size_t appeared = 0;
    for (int attempt = 0; attempt < 2000 && appeared == 0; ++attempt) {
        // Delete leaves a 2 in the target and empties the other two cells, so the three 1s have to
        // be set again for each attempt.
        loader().setNumber(0, 1);
        loader().setNumber(1, 1);
        loader().setNumber(2, 1);
        loader().Delete(loader().GetDeletList(0), 0);
        appeared = Take(Kind::heartAppear).size();
    }
    ASSERT_EQ(appeared, 1u);
    EXPECT_EQ(loader().HeartIndex(), 0) << "cell 0 holds a heart like any other cell";
    // With the same chance of 3 in 99, 500 merges would bring about 15 more hearts if one on the
    // board did not prevent the draw.
    for (int attempt = 0; attempt < 500; ++attempt) {
        loader().setNumber(5, 1);
        loader().setNumber(6, 1);
        loader().setNumber(7, 1);
        loader().Delete(loader().GetDeletList(5), 5);
    }
    EXPECT_TRUE(Take(Kind::heartAppear).empty());
    EXPECT_EQ(loader().HeartIndex(), 0);
}

TEST_F(Game1Test, LivesAreTakenFromTheFrontAndRefilledOnlyIntoEmptySlots) {
    StartOn(QuietBoard(), {3, 2, 0, 0, 0});
    // Taking the 3 moves the 2 to the front. AddLife then returns the slot it filled, here 1, and
    // later -1 when no slot is empty.
    EXPECT_EQ(loader().GetBlood(), 3);
    EXPECT_EQ(loader().LifeText(), "2,0,0,0,0");
    EXPECT_EQ(loader().AddLife(), 1);
    EXPECT_EQ(loader().bloodList()[0], 2);
    EXPECT_GE(loader().bloodList()[1], 1);

    loader().FillLife(true);
    EXPECT_EQ(loader().LifeText(), "1,1,1,1,1");
    EXPECT_EQ(loader().AddLife(), -1);
    EXPECT_EQ(loader().LifeText(), "1,1,1,1,1") << "five full slots take no life";

    // Five empty slots and no heart are the end of a game. ResumeWithNewLives has to bring it back
    // to play and store the new lives at once.
    loader().SetLives({0, 0, 0, 0, 0});
    loader().TakeEvents();
    loader().ResumeWithNewLives();
    EXPECT_EQ(Take(Kind::fillLife).size(), 1u);
    EXPECT_FALSE(loader().IsGameOver());
    EXPECT_EQ(gm().GetSavedLife(), loader().LifeText());
}

TEST_F(Game1Test, LivesAreDrawnByTheirWeight) {
    struct Case {
        // Each row holds an ID, the life and its weight. In the row {2, 4, 10} the life is 4.
        std::vector<hub::TLife> table;
        std::vector<int> allowed;
    };
    const std::vector<Case> cases = {
        {{{1, 1, 0}, {2, 4, 10}}, {4}},    // a weight of 0 is never drawn
        {{{1, 2, 5}, {2, 3, 5}}, {2, 3}},  //
        {{{1, 0, 10}, {2, 2, 1}}, {2}},    // a drawn 0 is drawn again for a slot
        {{}, {1}},                         // no table: lives of 1
        {{{1, 0, 10}}, {1}},               // only zeros: lives of 1, never a stall
        // weights adding up past the int range draw from the part that fits
        {{{1, 2, std::numeric_limits<int>::max()}, {2, 3, std::numeric_limits<int>::max()}}, {2}},
    };
    for (const Case& c : cases) {
        hub::Configs::TLifes.Clear();
        for (const hub::TLife& life : c.table) {
            hub::Configs::TLifes.Put(std::to_string(life.ID), life);
        }
        std::vector<int> seen;
        for (int i = 0; i < 200; ++i) {
            // The slots are emptied before each draw, so the new life lands in slot 0, where it is
            // read.
            loader().SetLives({0, 0, 0, 0, 0});
            loader().AddLife();
            const int life = loader().bloodList()[0];
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), life), c.allowed.end()) << life;
            if (std::find(seen.begin(), seen.end(), life) == seen.end()) seen.push_back(life);
        }
        // Each value seen has been checked against the allowed ones and is kept once, so equal
        // sizes mean that the two sets are the same. The rarest allowed life comes up in half of
        // the draws, so 200 draws are ample.
        EXPECT_EQ(seen.size(), c.allowed.size()) << "every weighted life comes up";
    }
}

TEST_F(Game1Test, TheGameIsOverWhenNoLifeIsLeft) {
    StartOn(QuietBoard());
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_FALSE(loader().CheckGameOver());
        // The cells are those of column 0. Each raised number meets at most one equal neighbour,
        // as the 7 on cell 0 meets the one on cell 1, so no merge brings a new life and five
        // placements use up all five.
        ASSERT_TRUE(loader().PlaceAndResolve(cell * 5));
    }
    EXPECT_TRUE(loader().IsGameOver());
    EXPECT_TRUE(loader().CheckGameOver());
    // With empty slots TakeLife returns 0 and leaves the number on the cell as it is.
    EXPECT_EQ(loader().TakeLife(3), 0) << "nothing to place";
    EXPECT_FALSE(loader().PlaceAndResolve(3));
    EXPECT_EQ(loader().GetNumber(3), QuietBoard()[3]);

    loader().SetHeartIndex(7);
    EXPECT_FALSE(loader().CheckGameOver()) << "a heart on the board still counts";
}

TEST_F(Game1Test, ANewGameStartsOverButKeepsTheBestScore) {
    Board board = QuietBoard();
    board[0] = board[1] = 4;
    board[2] = 3;
    StartOn(board);
    loader().PlaceAndResolve(2);
    const int best = loader().MaxScore();
    // With a best score of 0 the later comparison could not tell a kept score from a cleared one.
    ASSERT_GT(best, 0);
    loader().TakeEvents();

    loader().StartNewGame();
    EXPECT_EQ(Take(Kind::refresh).size(), 1u);
    EXPECT_EQ(loader().Score(), 0);
    EXPECT_EQ(gm().GetScore(1), 0);
    EXPECT_EQ(loader().MaxScore(), best);
    EXPECT_EQ(loader().LifeText(), "1,1,1,1,1");
    EXPECT_EQ(loader().HeartIndex(), -1);
    EXPECT_EQ(gm().GetSavedGameID(), 1);
    EXPECT_EQ(gm().GetSavedGameMap(), loader().BoardText());
    for (int i = 0; i < Game1DataLoader::CELL_COUNT; ++i) {
        EXPECT_GE(loader().GetNumber(i), 1);
        EXPECT_LE(loader().GetNumber(i), 5);
        // GetDeletList returns at least the pair of two equal neighbours, which is allowed. Three
        // or more would be a merge waiting before the first move.
        EXPECT_LE(loader().GetDeletList(i).size(), 2u) << "a new board holds no group of three";
    }
}

TEST_F(Game1Test, ASeedReplaysTheSameGame) {
    auto play = [&](uint32_t seed) {
        Restart();
        PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, 1);
        // Restart sets the fixture's own seed, so this one has to be set after it, and before
        // Start, which draws the board. The guide key is set as well, because the guide board is
        // the same for each seed.
        loader().SetSeed(seed);
        loader().Start();
        // Places lives on cells 0, 1, 2 and so on, beginning again at 0 after 24, for at most 40
        // turns or until the game is over. The moves are fixed, so a difference between two games
        // can only come from the draws.
        for (int i = 0; i < 40 && !loader().IsGameOver(); ++i) loader().PlaceAndResolve(i % 25);
        return loader().BoardText() + "|" + loader().LifeText() + "|" +
               std::to_string(loader().Score());
    };
    const std::string first = play(11);
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first);
}

}  // namespace
}  // namespace pf::game1
