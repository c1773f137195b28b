// The merge game played in its real scene: menu, automatic start, a whole round to the result
// panel and again, the coins count-up and what a restart keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/board/score_handler.h"
#include "merge/screens/account_game_over.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"

namespace pf::merge {
namespace {

using nlohmann::json;

json Shown(std::initializer_list<const char*> names) {
    json panels = {{"menu", false},     {"hud", false},    {"tutorial", false},
                   {"coins", false},    {"result", false}, {"pause", false},
                   {"settings", false}, {"store", false},  {"mask", false}};
    for (const char* n : names) panels[n] = true;
    return panels;
}

TEST(MergeFlow, AFreshInstallShowsTheMenuAndStartsTheFirstGameAfterTwoSeconds) {
    MergeSceneSession s;
    json m = s.Merge();
    EXPECT_EQ(m["panels"], Shown({"menu"}));
    EXPECT_FALSE(m["cameraAtHome"]);
    EXPECT_EQ(s.TextAt("Canvas/MainMenu/HighScore"), "0");
    EXPECT_EQ(s.TextAt("Canvas/MainMenu/Coins"), "0");
    EXPECT_EQ(s.TextAt("Canvas/MainMenu/Level"), "1");
    ui::Image* badge = MainMenuGUI::instance->levelLogo.get();
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 0.5f);
    EXPECT_EQ(badge->sprite, MainMenuGUI::instance->levelSprite[0]);

    s.Frames(110);  // still the menu just before two seconds
    EXPECT_EQ(s.Panels(), Shown({"menu"}));
    s.Frames(15);
    m = s.Merge();
    // The first game ever adds 20 coins and opens the introduction over the dimmed board.
    EXPECT_EQ(m["panels"], Shown({"hud", "tutorial", "mask"}));
    EXPECT_TRUE(m["cameraAtHome"]);
    EXPECT_EQ(m["specialPoints"], 20);
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIALSHOWN", 0), 1);
    EXPECT_EQ(s.TextAt("Canvas/HUD/Coins"), "20");
    EXPECT_EQ(s.TextAt("Canvas/HUD/TrashPrice"), "20");
    EXPECT_EQ(s.TextAt("Canvas/HUD/HammerPrice"), "20");

    s.TapScreen(540, 300);  // any tap closes it and lifts the dimming
    s.Frames(1);
    EXPECT_EQ(s.Panels(), Shown({"hud"}));
}

TEST(MergeFlow, TheMenuStacksTitleLevelRingCaptionAndScoresWithoutOverlap) {
    MergeSceneSession s;
    const char* order[] = {"Title", "LevelRing", "LevelCaption", "HighScore"};
    for (int i = 0; i + 1 < 4; ++i) {
        const json upper =
            s.Send({{"cmd", "locate"}, {"path", std::string("Canvas/MainMenu/") + order[i]}});
        const json lower =
            s.Send({{"cmd", "locate"}, {"path", std::string("Canvas/MainMenu/") + order[i + 1]}});
        ASSERT_TRUE(upper["ok"]) << order[i];
        ASSERT_TRUE(lower["ok"]) << order[i + 1];
        const double upperBottom = upper["y"].get<double>() - upper["h"].get<double>() / 2;
        const double lowerTop = lower["y"].get<double>() + lower["h"].get<double>() / 2;
        EXPECT_GE(upperBottom, lowerTop) << order[i] << " over " << order[i + 1];
    }
}

TEST(MergeFlow, PressingPlayBeforeTheAutomaticStartKeepsTheGameThePlayerBegan) {
    MergeSceneSession s;
    s.Frames(30);
    s.PlayFromMenu();
    const int starts = s.Played("unlock");
    s.SetSingleDie(3);
    s.DropOn(2, 2);
    ASSERT_EQ(s.Merge()["board"][2][2], 3);
    s.Frames(150);  // well past two seconds after the scene started
    const json m = s.Merge();
    EXPECT_EQ(m["board"][2][2], 3) << "the board was not cleared by a second start";
    EXPECT_EQ(s.Played("unlock"), starts) << "no second game start";
    EXPECT_EQ(m["panels"], Shown({"hud"}));
}

// The automatic start does not pull the menu away under a panel the player opened: it waits
// until the panel is closed, then starts the game.
TEST(MergeFlow, TheAutomaticStartWaitsUntilNoPanelIsOpen) {
    struct Case {
        const char* panel;
        const char* open;
        const char* close;
    } cases[] = {{"settings", "Canvas/MainMenu/SettingsButton", "Canvas/Settings/Body/CloseButton"},
                 {"store", "Canvas/MainMenu/StoreButton", "Canvas/Store/CloseButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        MergeSceneSession s({.ints = {{"TUTORIALSHOWN", 1}}});
        s.Frames(30);
        ASSERT_TRUE(s.Click(c.open));
        s.Frames(150);  // well past two seconds after the scene started
        json m = s.Merge();
        EXPECT_TRUE(m["panels"]["menu"]);
        EXPECT_TRUE(m["panels"][c.panel]);
        EXPECT_FALSE(m["panels"]["hud"]);
        EXPECT_EQ(s.Played("unlock"), 0) << "no game began behind the panel";

        ASSERT_TRUE(s.Click(c.close));
        ASSERT_TRUE(s.StepUntil([&] { return s.Panels()["hud"] == true; }, 120));
        m = s.Merge();
        EXPECT_EQ(m["panels"], Shown({"hud"}));
        EXPECT_TRUE(m["cameraAtHome"]);
        EXPECT_FALSE(m["gamePaused"]);
        EXPECT_EQ(s.Played("unlock"), 1);
    }
}

// The back key in a running game acts on what is on top and nothing else: it closes the store
// the trash opened and lets the game go on, leaves an armed hammer armed, and lets the coins
// panel count on to the result.
TEST(MergeFlow, TheBackKeyInARunningGameActsOnlyOnWhatIsOnTop) {
    const json back = {{"cmd", "key"}, {"key", "back"}};
    MergeSceneSession::Options options;
    options.strings = {{"fristUseDustbin", "true"}, {"fristUseShovel", "true"}};
    {
        SCOPED_TRACE("store opened by the trash");
        options.ints = {{"TUTORIALSHOWN", 1}, {"SPECIALPOINTS", 0}};
        MergeSceneSession s(options);
        s.PlayFromMenu();
        ASSERT_TRUE(s.Click("Canvas/HUD/TrashButton"));
        s.Frames(30);
        ASSERT_TRUE(s.Panels()["store"]);
        s.Send(back);
        s.Frames(30);
        const json m = s.Merge();
        EXPECT_EQ(m["panels"], Shown({"hud"}));
        EXPECT_FALSE(m["gamePaused"]);
    }
    {
        SCOPED_TRACE("hammer armed");
        options.ints = {{"TUTORIALSHOWN", 1}, {"SPECIALPOINTS", 100}};
        MergeSceneSession s(options);
        s.PlayFromMenu();
        s.SetBoard({"3....", ".....", ".....", ".....", "....."});
        ASSERT_TRUE(s.Click("Canvas/HUD/HammerButton"));
        s.Frames(2);
        ASSERT_TRUE(s.Merge()["useHammer"]);
        s.Send(back);
        s.Frames(30);
        const json m = s.Merge();
        EXPECT_TRUE(m["useHammer"]);
        EXPECT_FALSE(m["panels"]["pause"]);
    }
    {
        SCOPED_TRACE("coins panel");
        options.ints = {{"TUTORIALSHOWN", 1}, {"SPECIALPOINTS", 0}};
        MergeSceneSession s(options);
        s.PlayFromMenu();
        s.FillAndEnd(40);
        ASSERT_TRUE(s.Panels()["coins"]);
        s.Send(back);
        s.Frames(1);
        EXPECT_TRUE(s.Panels()["coins"]);
        ASSERT_TRUE(s.StepUntil([&] { return s.Panels()["result"] == true; }, 600));
        EXPECT_EQ(s.Merge()["specialPoints"], 20);
    }
}

TEST(MergeFlow, ARoundGoesFromTheFullBoardThroughTheCoinsPanelToTheResultAndAgain) {
    MergeSceneSession s({.ints = {{"TUTORIALSHOWN", 1}, {"SPECIALPOINTS", 50}, {"HIGHSCORE", 90}}});
    s.PlayFromMenu();
    s.FillAndEnd(400);
    json m = s.Merge();
    EXPECT_TRUE(m["panels"]["coins"]);
    EXPECT_TRUE(m["panels"]["mask"]);
    EXPECT_TRUE(m["panels"]["hud"]) << "the board stays behind the coins panel";

    ASSERT_TRUE(s.StepUntil([&] { return s.Panels()["result"] == true; }, 600));
    m = s.Merge();
    EXPECT_EQ(m["panels"], Shown({"result"}));
    EXPECT_FALSE(m["cameraAtHome"]);
    EXPECT_EQ(m["specialPoints"], 50 + 200);
    EXPECT_EQ(PlayerPrefs::GetInt("SPECIALPOINTS", 0), 250);
    EXPECT_EQ(m["highScore"], 400);
    EXPECT_EQ(PlayerPrefs::GetInt("playTimes", 0), 1);
    EXPECT_EQ(s.Played("gameover"), 1);
    s.Frames(1);
    EXPECT_EQ(s.TextAt("Canvas/Result/Card/ScoreText"), "400");
    EXPECT_EQ(s.TextAt("Canvas/Result/Card/CoinsText"), "250");
    EXPECT_EQ(s.TextAt("Canvas/Result/Card/HighScore"), "400");
    EXPECT_EQ(s.TextAt("Canvas/Result/Card/ScoreLabel"), "Score");
    EXPECT_EQ(s.TextAt("Canvas/Result/Card/MergedLabel"), "Merges");

    // Again: a new game with score 0 and prices 20; coins and best score are kept.
    ASSERT_TRUE(s.Click("Canvas/Result/RestartButton"));
    s.Frames(2);
    m = s.Merge();
    EXPECT_EQ(m["panels"], Shown({"hud"}));
    EXPECT_TRUE(m["cameraAtHome"]);
    EXPECT_EQ(m["score"], 0);
    EXPECT_EQ(m["trashPrice"], 20);
    EXPECT_EQ(m["HammerPrice"], 20);
    EXPECT_EQ(m["specialPoints"], 250);
    EXPECT_EQ(m["highScore"], 400);
    EXPECT_EQ(m["board"], json::array({json::array({0, 0, 0, 0, 0}), json::array({0, 0, 0, 0, 0}),
                                       json::array({0, 0, 0, 0, 0}), json::array({0, 0, 0, 0, 0}),
                                       json::array({0, 0, 0, 0, 0})}));
    EXPECT_EQ(s.TextAt("Canvas/HUD/Score"), "0");
    EXPECT_EQ(s.TextAt("Canvas/HUD/Coins"), "250");
    EXPECT_FALSE(m["piece"].empty());

    // A second round ends the same way and counts a second game.
    s.FillAndEnd(8);
    ASSERT_TRUE(s.StepUntil([&] { return s.Panels()["result"] == true; }, 600));
    EXPECT_EQ(s.Merge()["specialPoints"], 250 + 4);
    EXPECT_EQ(PlayerPrefs::GetInt("playTimes", 0), 2);

    // Home: the menu without the board.
    ASSERT_TRUE(s.Click("Canvas/Result/HomeButton"));
    s.Frames(2);
    m = s.Merge();
    EXPECT_EQ(m["panels"], Shown({"menu"}));
    EXPECT_FALSE(m["cameraAtHome"]);
    EXPECT_EQ(s.TextAt("Canvas/MainMenu/HighScore"), "400");
    EXPECT_EQ(s.TextAt("Canvas/MainMenu/Coins"), "254");
}

// What the coins panel shows frame by frame: the base, one more per frame, then the award, which
// is exactly what the bookkeeping pays.
struct CountUpCase {
    int score;
    std::vector<int> shownStart;  // the first values shown
    int steps;                    // frames of +1 before the jump
    int award;                    // the last value shown and the coins paid
};

class CoinsCountUp : public ::testing::TestWithParam<CountUpCase> {};

TEST_P(CoinsCountUp, ClimbsOnePerFrameThenJumpsToTheAwardItPays) {
    const CountUpCase c = GetParam();
    MergeSceneSession s({.ints = {{"TUTORIALSHOWN", 1}}});
    s.PlayFromMenu();
    // What each drawn frame shows, from the last drop on.
    std::vector<int> shown;
    const std::string path = "Canvas/Coins/CoinsText";
    s.engine().SetDrawHook([&] {
        const std::string text = s.TextAt(path);
        if (!text.empty() && (shown.empty() || std::stoi(text) != shown.back())) {
            shown.push_back(std::stoi(text));
        }
    });
    const int coinsBefore = s.Merge()["specialPoints"];
    s.FillAndEnd(c.score);
    ASSERT_TRUE(s.Panels()["coins"]);
    ASSERT_TRUE(s.StepUntil([&] { return s.Panels()["result"] == true; }, 600));
    s.engine().SetDrawHook(nullptr);
    ASSERT_FALSE(shown.empty());
    // Before the drop the panel still shows its built-in "0".
    if (c.score / 4 != 0 && shown.front() == 0) shown.erase(shown.begin());
    ASSERT_GE(shown.size(), c.shownStart.size());
    EXPECT_EQ(
        std::vector<int>(shown.begin(), shown.begin() + static_cast<long>(c.shownStart.size())),
        c.shownStart);
    EXPECT_EQ(shown.back(), c.award);
    // The base, the steps, and (when it differs from the last step) the award.
    const int lastStep = c.score / 4 + c.steps;
    EXPECT_EQ(static_cast<int>(shown.size()), 1 + c.steps + (lastStep != c.award ? 1 : 0));
    EXPECT_EQ(s.Merge()["specialPoints"].get<int>() - coinsBefore, c.award)
        << "the panel ends on the coins paid";
}

INSTANTIATE_TEST_SUITE_P(Scores, CoinsCountUp,
                         ::testing::Values(CountUpCase{0, {0}, 0, 0}, CountUpCase{7, {1, 2}, 1, 2},
                                           CountUpCase{131, {32, 33, 34}, 11, 64},
                                           CountUpCase{400, {100, 101, 102}, 34, 200}),
                         [](const auto& info) {
                             return "Score" + std::to_string(info.param.score);
                         });

TEST(CoinsCountUp, EndsOnTheAwardWithOrWithoutTheRewardAdvertisement) {
    struct Case {
        int score;
        bool watchedAds;
        CountUp count;
    } cases[] = {{131, false, {32, 64, 11}}, {131, true, {32, 131, 33}}, {3, true, {0, 3, 1}}};
    for (const Case& c : cases) {
        const CountUp count = CountUpForScore(c.score, c.watchedAds);
        EXPECT_EQ(count.start, c.count.start) << c.score << " " << c.watchedAds;
        EXPECT_EQ(count.target, c.count.target) << c.score << " " << c.watchedAds;
        EXPECT_EQ(count.target, CoinAward(c.score, c.watchedAds));
        EXPECT_EQ(count.steps, c.count.steps) << c.score << " " << c.watchedAds;
    }
}

TEST(MergeFlow, ARestartFromThePausePanelKeepsCoinsAndBestScoreAndClearsTheRest) {
    MergeSceneSession s({.ints = {{"TUTORIALSHOWN", 1}, {"SPECIALPOINTS", 100}}});
    s.PlayFromMenu();
    s.SetBoard({"3....", ".....", ".....", ".....", "....."});
    s.SetSingleDie(3);
    s.DropOn(0, 1);
    s.SetSingleDie(3);
    s.DropOn(0, 2);  // three 3s: 9 points, a 4 at (0, 2)
    json m = s.Merge();
    ASSERT_EQ(m["score"], 9);
    ASSERT_EQ(m["highScore"], 9);
    ASSERT_EQ(m["board"][0][2], 4);

    ASSERT_TRUE(s.Click("Canvas/HUD/PauseButton"));
    s.Frames(30);
    m = s.Merge();
    EXPECT_TRUE(m["panels"]["pause"]);
    EXPECT_TRUE(m["gamePaused"]);
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE", 0), 9);

    ASSERT_TRUE(s.Click("Canvas/Pause/RestartButton"));
    s.Frames(30);
    m = s.Merge();
    EXPECT_EQ(m["panels"], Shown({"hud"}));
    EXPECT_FALSE(m["gamePaused"]);
    EXPECT_EQ(m["score"], 0);
    EXPECT_EQ(m["board"][0][2], 0);
    EXPECT_EQ(m["trashPrice"], 20);
    EXPECT_EQ(m["specialPoints"], 100);
    EXPECT_EQ(m["highScore"], 9);
    EXPECT_EQ(s.TextAt("Canvas/HUD/Score"), "0");
    EXPECT_EQ(s.TextAt("Canvas/HUD/HighScore"), "9");
}

}  // namespace
}  // namespace pf::merge
