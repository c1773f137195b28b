// Plays a whole seeded game of merge dice through the real executable's headless protocol,
// from the developer launcher to the result panel and into the next game.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_process.h"

namespace {

using nlohmann::json;

using pf::testing::AppProcess;

json Merge(AppProcess& app) {
    return app.State()["merge"];
}

// A drop target for the piece's first die: an empty tile, and for a pair an empty tile beside
// it (to its right as the pair comes, above it once the pair is turned a quarter).
struct Target {
    int row, column;
    bool turned;
};

std::vector<Target> ValidTargets(const json& board, size_t pieceSize) {
    std::vector<Target> out;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (board[r][c] != 0) continue;
            if (pieceSize < 2) {
                out.push_back({r, c, false});
                continue;
            }
            if (c < 4 && board[r][c + 1] == 0) out.push_back({r, c, false});
            if (r > 0 && board[r - 1][c] == 0) out.push_back({r, c, true});
        }
    }
    return out;
}

// Drags the piece so that its first die lands on the tile, as a finger does: press at the
// piece, move up, let the piece lift above the finger, release.
void DragPieceTo(AppProcess& app, const json& m, Target t) {
    const json& dice = m["pieceScreen"];
    float cx = 0, cy = 0;
    for (const json& d : dice) {
        cx += d[0].get<float>() / static_cast<float>(dice.size());
        cy += d[1].get<float>() / static_cast<float>(dice.size());
    }
    const json& tile = m["tileScreen"][t.row][t.column];
    const float lift = 1920 * 0.1f;
    const float tx = tile[0].get<float>() - (dice[0][0].get<float>() - cx);
    const float ty = tile[1].get<float>() - (dice[0][1].get<float>() - cy) - lift;
    // First up and away from home, far enough for the piece to lift, then to the target.
    const float ux = cx, uy = cy + 400;
    json path = json::array();
    for (int i = 0; i <= 4; ++i) {
        const float f = static_cast<float>(i) / 4;
        path.push_back({cx + (ux - cx) * f, cy + (uy - cy) * f});
    }
    for (int i = 1; i <= 6; ++i) {
        const float f = static_cast<float>(i) / 6;
        path.push_back({ux + (tx - ux) * f, uy + (ty - uy) * f});
    }
    for (int i = 0; i < 6; ++i) path.push_back({tx, ty});  // the lift settles
    app.Send({{"cmd", "drag"}, {"path", path}, {"frames_per_point", 2}});
}

// Plays random fitting drops until the board is full and the coins panel or the result panel
// is up; answers the merge section at that moment.
json PlayToTheEnd(AppProcess& app) {
    json m;
    std::mt19937 choose(3);
    int drops = 0, placed = 0;
    for (; drops < 600; ++drops) {
        m = Merge(app);
        if (m["panels"]["coins"] == true || m["panels"]["result"] == true) break;
        const std::vector<Target> targets = ValidTargets(m["board"], m["piece"].size());
        EXPECT_FALSE(targets.empty()) << "a piece is offered only while it fits: " << m.dump();
        if (targets.empty()) return m;
        const Target t =
            targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(choose)];
        const int before = m["score"];
        if (t.turned) {
            // A tap on the pair turns it a quarter; the turn takes 0.3 s.
            const json& d = m["pieceScreen"];
            app.Send({{"cmd", "tap"},
                      {"x", (d[0][0].get<float>() + d[1][0].get<float>()) / 2},
                      {"y", (d[0][1].get<float>() + d[1][1].get<float>()) / 2}});
            app.Step(30);
            m = Merge(app);
        }
        DragPieceTo(app, m, t);
        // Until the drop and its merges are resolved and the next piece waits.
        for (int wait = 0; wait < 100; ++wait) {
            app.Step(5);
            m = Merge(app);
            if (m["isDropping"] == false) break;
        }
        EXPECT_FALSE(m["isDropping"]) << "drop " << drops;
        EXPECT_GE(m["score"].get<int>(), before);
        if (m["board"][t.row][t.column] != 0 || m["score"].get<int>() > before) ++placed;
    }
    EXPECT_TRUE(m["panels"]["coins"] == true || m["panels"]["result"] == true)
        << "the game ended within " << drops << " drops; " << placed << " placed; " << m.dump();
    EXPECT_GT(placed, 20);
    return m;
}

TEST(MergeGameOverTheProtocol, ASeededGamePlaysFromTheLauncherToTheResultPanelAndAgain) {
    AppProcess app({"--headless", "--scene", "Launcher", "--seed", "11", "--prefs",
                    ":memory:", "--now", "2026-12-22T10:00:00", "--settings", "/dev/null"});
    ASSERT_TRUE(app.running());
    app.Step(5);
    ASSERT_TRUE(app.Send({{"cmd", "click"}, {"path", "MergeDiceButton"}})["ok"]);
    // The loading screen, then the menu; the first game starts by itself two seconds later.
    app.Step(60);
    json state = app.State();
    ASSERT_EQ(state["scene"], "Game");
    EXPECT_TRUE(state["merge"]["panels"]["menu"]);
    app.Step(130);
    json m = Merge(app);
    ASSERT_TRUE(m["panels"]["hud"]);
    ASSERT_TRUE(m["panels"]["tutorial"]);
    EXPECT_EQ(m["specialPoints"], 20);
    app.Send({{"cmd", "tap"}, {"x", 540}, {"y", 960}});

    m = PlayToTheEnd(app);
    ASSERT_TRUE(m["panels"]["coins"] == true || m["panels"]["result"] == true);
    const int score = m["score"];
    EXPECT_GT(score, 0);

    for (int wait = 0; wait < 100 && Merge(app)["panels"]["result"] != true; ++wait) app.Step(10);
    m = Merge(app);
    ASSERT_TRUE(m["panels"]["result"]);
    EXPECT_FALSE(m["cameraAtHome"]);
    EXPECT_EQ(m["specialPoints"], 20 + 2 * (score / 4));
    EXPECT_EQ(m["highScore"], score);
    EXPECT_EQ(m["numberOfTime"], 1);
    const json prefs = app.Send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["playTimes"], 1);
    EXPECT_EQ(prefs["HIGHSCORE"], score);
    EXPECT_EQ(prefs["SPECIALPOINTS"], 20 + 2 * (score / 4));

    ASSERT_TRUE(app.Send({{"cmd", "click"}, {"path", "Canvas/Result/RestartButton"}})["ok"]);
    app.Step(5);
    m = Merge(app);
    EXPECT_TRUE(m["panels"]["hud"]);
    EXPECT_FALSE(m["panels"]["result"]);
    EXPECT_EQ(m["score"], 0);
    EXPECT_EQ(m["highScore"], score);
    EXPECT_EQ(m["specialPoints"], 20 + 2 * (score / 4));
    EXPECT_EQ(m["trashPrice"], 20);
    EXPECT_EQ(app.Quit(), 0);
}

// The back key: it closes each panel it meets on the way, pauses a running game, takes the
// result panel home and leaves the game from the menu for the scene the player came from.
TEST(MergeGameOverTheProtocol, TheBackKeyClosesEachPanelAndLeavesFromTheMenu) {
    AppProcess app({"--headless", "--scene", "Launcher", "--seed", "11", "--prefs",
                    ":memory:", "--now", "2026-12-22T10:00:00", "--settings", "/dev/null"});
    ASSERT_TRUE(app.running());
    const json back = {{"cmd", "key"}, {"key", "back"}};
    auto panels = [&] { return Merge(app)["panels"]; };
    app.Step(5);
    ASSERT_TRUE(app.Send({{"cmd", "click"}, {"path", "MergeDiceButton"}})["ok"]);
    app.Step(60);
    ASSERT_EQ(app.State()["scene"], "Game");

    // Settings over the menu: back closes them and stays in the game.
    ASSERT_TRUE(app.Send({{"cmd", "click"}, {"path", "Canvas/MainMenu/SettingsButton"}})["ok"]);
    app.Step(30);
    ASSERT_TRUE(panels()["settings"]);
    app.Send(back);
    app.Step(30);
    json p = panels();
    EXPECT_FALSE(p["settings"]);
    EXPECT_FALSE(p["mask"]);
    EXPECT_TRUE(p["menu"]);

    // Play: back closes the introduction, then pauses, then resumes.
    ASSERT_TRUE(app.Send({{"cmd", "click"}, {"path", "Canvas/MainMenu/PlayButton"}})["ok"]);
    app.Step(5);
    ASSERT_TRUE(panels()["tutorial"]);
    app.Send(back);
    app.Step(5);
    p = panels();
    EXPECT_FALSE(p["tutorial"]);
    EXPECT_FALSE(p["pause"]) << "one press, one step back";
    EXPECT_TRUE(p["hud"]);
    app.Send(back);
    app.Step(30);
    json m = Merge(app);
    EXPECT_TRUE(m["panels"]["pause"]);
    EXPECT_TRUE(m["gamePaused"]);
    app.Send(back);
    app.Step(30);
    m = Merge(app);
    EXPECT_FALSE(m["panels"]["pause"]);
    EXPECT_FALSE(m["gamePaused"]);
    EXPECT_FALSE(m["panels"]["mask"]);

    // A whole game to the result panel; back while the coins count changes nothing.
    m = PlayToTheEnd(app);
    ASSERT_TRUE(m["panels"]["coins"] == true || m["panels"]["result"] == true);
    const int score = m["score"];
    if (m["panels"]["coins"] == true) {
        app.Send(back);
        app.Step(1);
        EXPECT_TRUE(panels()["coins"]);
    }
    for (int wait = 0; wait < 100 && panels()["result"] != true; ++wait) app.Step(10);
    ASSERT_TRUE(panels()["result"]);
    EXPECT_EQ(Merge(app)["specialPoints"], 20 + 2 * (score / 4)) << "paid once";

    // Back: the result panel goes home to the menu, and the menu leaves for the launcher.
    app.Send(back);
    app.Step(5);
    p = panels();
    EXPECT_TRUE(p["menu"]);
    EXPECT_FALSE(p["result"]);
    app.Send(back);
    app.Step(5);
    const json state = app.State();
    EXPECT_EQ(state["scene"], "Launcher");
    EXPECT_FALSE(state.contains("merge"));
    const json prefs = app.Send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["SPECIALPOINTS"], 20 + 2 * (score / 4));
    EXPECT_EQ(prefs["HIGHSCORE"], score);

    // The launcher leads back in.
    ASSERT_TRUE(app.Send({{"cmd", "click"}, {"path", "MergeDiceButton"}})["ok"]);
    app.Step(60);
    EXPECT_EQ(app.State()["scene"], "Game");
    EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
