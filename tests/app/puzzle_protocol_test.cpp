// The puzzle through the real executable's headless protocol: from the developer launcher
// to the home screen, onto the board, and through a level by its hints to the level clear.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_process.h"

namespace {

using nlohmann::json;

// `pebblefort --headless` with the puzzle's part of the state and its buttons.
class App : public pf::testing::AppProcess {
public:
    App() : AppProcess({"--headless", "--scene", "Launcher", "--prefs", ":memory:"}) {}

    json Puzzle() { return State()["puzzle"]; }
    void Click(const std::string& path) {
        ASSERT_EQ(Send({{"cmd", "click"}, {"path", path}})["ok"], true) << path;
        Step(2);
    }
};

struct Placed {
    bool horizontal = true;
    int row = 0, column = 0;
};

Placed Parse(const std::string& block) {
    Placed p;
    char orientation = 'H';
    int length = 0;
    char comma = ',';
    std::istringstream in(block);
    in >> orientation >> p.row >> comma >> p.column >> comma >> length;
    p.horizontal = orientation == 'H';
    return p;
}

std::vector<std::string> Blocks(const std::string& board) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < board.size()) {
        const size_t end = board.find("; ", from);
        out.push_back(
            board.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    return out;
}

// Slides the hinted block onto its ghost with a drag that starts on the block: a short move to
// start the swipe, the finger held at the offset for ten frames, then lifted. Held for N frames
// the block follows by N * d / 30 and is thrown on by about 6 d / (N + 1).
void FollowHint(App& app, const json& puzzle) {
    const int index = puzzle["hintBlock"];
    ASSERT_GE(index, 0);
    const Placed now = Parse(Blocks(puzzle["board"])[static_cast<size_t>(index)]);
    const Placed ghost = Parse(puzzle["ghost"]);
    const int cells = now.horizontal ? ghost.column - now.column : ghost.row - now.row;
    const json rect = puzzle["blockScreen"][static_cast<size_t>(index)];
    const float cx = rect[0].get<float>() + rect[2].get<float>() / 2;
    const float cy = rect[1].get<float>() + rect[3].get<float>() / 2;
    const float cell = now.horizontal ? rect[3].get<float>() : rect[2].get<float>();
    const float pull = cell * static_cast<float>(cells) / (10.0f / 30.0f + 6.0f / 21.0f);
    const float nudge = cells > 0 ? 12.0f : -12.0f;
    json path = json::array();
    path.push_back({cx, cy});
    if (now.horizontal) {
        path.push_back({cx + nudge, cy});
        path.push_back({cx + nudge + pull, cy});
    } else {  // rows run down the screen, whose y grows upwards
        path.push_back({cx, cy - nudge});
        path.push_back({cx, cy - nudge - pull});
    }
    app.Send({{"cmd", "drag"}, {"path", path}, {"frames_per_point", 10}});
    app.Step(20);
}

TEST(PuzzleOverTheProtocol, TheLauncherOpensTheHomeScreenAndALevelIsPlayedByItsHints) {
    App app;
    ASSERT_TRUE(app.running());
    app.Step(2);
    app.Click("PuzzleButton");
    ASSERT_EQ(app.State()["scene"], "PuzzleHome");
    app.Click("Easy");
    ASSERT_EQ(app.State()["scene"], "Slidora");
    json puzzle = app.Puzzle();
    EXPECT_EQ(puzzle["difficulty"], "Easy");
    EXPECT_EQ(puzzle["currLevel"], 1);

    for (int i = 0; i < 12; ++i) app.Click("Next");
    ASSERT_EQ(app.Puzzle()["currLevel"], 13);
    app.Send({{"cmd", "log"}});
    app.Click("Hint");
    // The search runs on its own thread in real time while frames are stepped at once.
    for (int i = 0; i < 500 && app.Puzzle()["HintMode"] != true; ++i) app.Step(1);
    ASSERT_EQ(app.Puzzle()["HintMode"], true);

    for (int i = 0; i < 20; ++i) {
        puzzle = app.Puzzle();
        if (puzzle["levelClearShown"] == true) break;
        FollowHint(app, puzzle);
    }
    puzzle = app.Puzzle();
    ASSERT_EQ(puzzle["levelClearShown"], true);
    EXPECT_EQ(puzzle["TotalMove"], 8);  // Easy 13's shortest solution
    bool logged = false;
    const json log = app.Send({{"cmd", "log"}});
    for (const json& line : log["lines"]) logged |= line["text"] == "LEVEL CLEAR";
    EXPECT_TRUE(logged) << log.dump();

    app.Step(130);
    puzzle = app.Puzzle();
    EXPECT_EQ(puzzle["levelClearShown"], false);
    EXPECT_EQ(puzzle["currLevel"], 14);
    EXPECT_EQ(puzzle["TotalMove"], 0);
    EXPECT_EQ(puzzle["HintMode"], false);

    app.Click("Home");
    EXPECT_EQ(app.State()["scene"], "Start");
}

}  // namespace
