/*
 * Plays the app like a person at the screen: from the last reported state it chooses one move and
 * spells it out as pointer, key, clock and step commands. Player::Next hands the state to the
 * chooser for its flow, which deals with open panels or dialogs first and rolls for an ordinary
 * action after that. Moves are returned to the caller, not sent, and a move's frame count must
 * equal the sum of its step lines. The choices draw on one seeded generator, so an added or
 * reordered Roll changes the later moves of a seed.
 */
#include "durability/play.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pf::durability {
namespace {

using nlohmann::json;

json Pointer(const char* action, double x, double y) {
    return {{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}};
}

json StepLine(int frames) {
    return {{"cmd", "step"}, {"frames", frames}};
}

// A missing or non-object section reads as an empty object. The fallback is static because callers
// keep the returned reference.
const json& Section(const json& state, const char* name) {
    static const json none = json::object();
    const auto found = state.find(name);
    return found != state.end() && found->is_object() ? *found : none;
}

// A missing field, or one that is not a boolean, counts as false.
bool Flag(const json& section, const char* name) {
    const auto found = section.find(name);
    return found != section.end() && found->is_boolean() && found->get<bool>();
}

// Name paths of the active buttons under `node` that can be pressed.
void CollectButtons(const json& node, const std::string& prefix, std::vector<std::string>& out) {
    // An inactive node ends the walk for its whole subtree, whatever the children say about
    // themselves.
    if (!node.is_object() || !Flag(node, "active")) return;
    const std::string name = node.value("name", "");
    const std::string path = prefix.empty() ? name : prefix + "/" + name;
    if (Flag(node, "interactable")) out.push_back(path);
    if (const auto children = node.find("children"); children != node.end()) {
        for (const json& child : *children) CollectButtons(child, path, out);
    }
}

// Matches a part anywhere in the path, so "G001" also rules out a path that holds "G00103".
bool Contains(const std::vector<std::string>& names, const std::string& path) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return path.find(name) != std::string::npos;
    });
}

std::string TopDialog(const json& hub) {
    const auto dialogs = hub.find("dialogs");
    // The last entry is taken as the top dialog; an empty string means that none is open.
    if (dialogs == hub.end() || !dialogs->is_array() || dialogs->empty()) return "";
    return dialogs->back().value("name", "");
}

}  // namespace

const char* FlowName(Flow flow) {
    switch (flow) {
        case Flow::Merge:
            return "merge";
        case Flow::Hub:
            return "hub";
        default:
            return "game1";
    }
}

const char* StartScene(Flow flow) {
    return flow == Flow::Merge ? "Game" : "MainScene";
}

Player::Player(Flow flow, std::uint32_t seed, Ask ask)
    : flow_(flow), random_(seed), ask_(std::move(ask)) {}

Move Player::Steps(int frames, const std::string& what) {
    Move move{what, {StepLine(frames)}, frames};
    return move;
}

Move Player::Tap(double x, double y, const std::string& what) {
    // The step between down and up puts the press and the release in different frames.
    Move move{what, {Pointer("down", x, y), StepLine(1), Pointer("up", x, y), StepLine(1)}, 2};
    return move;
}

Move Player::Click(const std::string& path) {
    const json at = ask_({{"cmd", "locate"}, {"path", path}});
    // A failed locate or an inactive object still yields a playable move, so callers need no error
    // path.
    if (!at.value("ok", false) || !at.value("active", false)) return Steps(5, "wait");
    return Tap(at.value("x", 0.0), at.value("y", 0.0), "press " + path);
}

// The path needs at least one point, since the release reads path.back(). The frames come to
// points times framesPerPoint plus one: four points at 4 frames make 17.
Move Player::Drag(const std::vector<std::pair<double, double>>& path, int framesPerPoint,
                  const std::string& what) {
    Move move{what, {}, 0};
    for (size_t i = 0; i < path.size(); ++i) {
        move.lines.push_back(Pointer(i == 0 ? "down" : "move", path[i].first, path[i].second));
        move.lines.push_back(StepLine(framesPerPoint));
        move.frames += framesPerPoint;
    }
    move.lines.push_back(Pointer("up", path.back().first, path.back().second));
    move.lines.push_back(StepLine(1));
    move.frames += 1;
    return move;
}

Move Player::AnyButton(const json& state, const std::vector<std::string>& avoid) {
    std::vector<std::string> buttons;
    if (const auto objects = state.find("objects"); objects != state.end()) {
        for (const json& root : *objects) CollectButtons(root, "", buttons);
    }
    // Filtering comes before the empty check because Roll needs something to choose from: Roll(0)
    // would ask for the range 0 to -1.
    std::erase_if(buttons, [&](const std::string& path) { return Contains(avoid, path); });
    if (buttons.empty()) return Steps(10, "wait");
    Move move = Click(buttons[static_cast<size_t>(Roll(static_cast<int>(buttons.size())))]);
    // What the press starts (a purchase, a claim's flight, a video) plays on a little.
    move.lines.push_back(StepLine(30));
    move.frames += 30;
    return move;
}

Move Player::Opening() {
    // Half the openings let 1 to 120 frames pass. The other half tap a fixed point, as there is no
    // state yet to find a button in.
    if (Roll(2) == 0) return Steps(1 + Roll(120), "start and play on");
    return Tap(540, 960, "start and tap");
}

Move Player::Next(const json& state) {
    switch (flow_) {
        case Flow::Merge:
            return Merge(state);
        case Flow::Hub:
            return Hub(state);
        default:
            return Game1(state);
    }
}

Move Player::Merge(const json& state) {
    const json& merge = Section(state, "merge");
    const json& panels = Section(merge, "panels");
    // The first open panel in this order decides the move, so a result panel is answered even if
    // the hud flag is set too.
    if (Flag(panels, "result")) {
        return Click(Roll(4) == 0 ? "Canvas/Result/HomeButton" : "Canvas/Result/RestartButton");
    }
    if (Flag(panels, "store")) return Click("Canvas/Store/CloseButton");
    if (Flag(panels, "settings")) return Click("Canvas/Settings/Body/CloseButton");
    if (Flag(panels, "pause")) {
        return Click(Roll(6) == 0 ? "Canvas/Pause/RestartButton" : "Canvas/Pause/ContinueButton");
    }
    if (Flag(panels, "tutorial")) return Tap(540, 200, "close the tutorial");
    if (Flag(panels, "menu")) return Click("Canvas/MainMenu/PlayButton");
    // A state without a merge section also ends here, because its hud flag reads false. The
    // lookups below therefore run only when the section exists.
    if (!Flag(panels, "hud") || Flag(merge, "isDropping")) return Steps(20, "wait");

    // Out of 100 rolls, 6 press the trash button, 4 pause, 8 wait for 30 to 179 frames and the
    // other 82 go on to drop the piece.
    const int roll = Roll(100);
    if (roll < 6) return Click("Canvas/HUD/TrashButton");
    if (roll < 10) return Click("Canvas/HUD/PauseButton");
    if (roll < 18) return Steps(30 + Roll(150), "play on");

    // The piece onto a free tile: it rides 192 pixels above the finger once lifted.
    const json& board = merge["board"];
    const json& tiles = merge["tileScreen"];
    const json& piece = merge["pieceScreen"];
    if (!board.is_array() || !tiles.is_array() || !piece.is_array() || piece.empty()) {
        return Steps(20, "wait");
    }
    std::vector<std::pair<double, double>> free;
    for (size_t row = 0; row < board.size(); ++row) {
        for (size_t col = 0; col < board[row].size(); ++col) {
            // A 0 marks a free tile. Its screen position is read at the same row and column, so
            // tileScreen must have the shape of the board.
            if (board[row][col].get<int>() == 0) {
                const json& at = tiles[row][col];
                free.emplace_back(at[0].get<double>(), at[1].get<double>());
            }
        }
    }
    if (free.empty()) return Steps(30, "wait");
    const auto target = free[static_cast<size_t>(Roll(static_cast<int>(free.size())))];
    const double fromX = piece[0][0].get<double>();
    const double fromY = piece[0][1].get<double>();
    const double toX = target.first;
    // The finger stops short by the lift: for a tile at y 1000 it goes to 808, which puts the
    // piece on the tile.
    const double toY = target.second - 192.0;
    // The midpoint is shifted by 100 to bend the path. The end point is given twice, so the finger
    // rests there for 4 more frames before the release.
    Move move =
        Drag({{fromX, fromY}, {(fromX + toX) / 2, (fromY + toY) / 2 + 100}, {toX, toY}, {toX, toY}},
             4, "drop the piece");
    // The merges it sets off, their points and coins.
    move.lines.push_back(StepLine(60));
    move.frames += 60;
    return move;
}

Move Player::Hub(const json& state) {
    const json& hub = Section(state, "hub");
    const int roll = Roll(100);
    if (roll < 5) {
        // 86400 seconds are one day. The step lines after it give the app frames in which to
        // notice the new time.
        Move move{"a day later", {{{"cmd", "clock"}, {"advance", 86400}}, StepLine(5)}, 5};
        return move;
    }
    // The back key on the game list would end the app.
    if (roll < 12 && (hub.value("curBtnType", "main") != "main" || !TopDialog(hub).empty())) {
        Move move{"back key", {{{"cmd", "key"}, {"key", "back"}}, StepLine(10)}, 10};
        return move;
    }
    if (roll < 25) return Steps(60 + Roll(300), "wait (the free video, the gems' flight)");
    // Links leave the app; mini-game 1 has its own run.
    return AnyButton(state, {"btn_mail", "btn_games", "gameview", "G001", "m_btn_language_",
                             "MergeDiceButton", "SlidingBlocksButton"});
}

Move Player::Game1(const json& state) {
    const json& hub = Section(state, "hub");
    const json& game = Section(state, "game1");
    const std::string dialog = TopDialog(hub);
    const std::string dialogs = "Canvas/dialogs/mask(Clone)/";
    // An open dialog is answered before anything else, since the moves further down are meant for
    // the screen beneath it.
    if (dialog == "finish") {
        const int roll = Roll(3);
        return Click(dialogs + "finish/Card/" +
                     (roll == 0   ? "m_btn_continue"
                      : roll == 1 ? "m_btn_coins"
                                  : "m_btn_no"));
    }
    if (dialog == "G00102") {
        return Click(dialogs + "G00102/Card/" + (Roll(4) == 0 ? "btn_home" : "btn_again"));
    }
    if (dialog == "pause") {
        return Click(dialogs + "pause/Card/" + (Roll(5) == 0 ? "m_btn_refresh" : "m_btn_continue"));
    }
    // Dialogs without a branch of their own are closed with the back key.
    if (!dialog.empty()) {
        Move move{"back key", {{{"cmd", "key"}, {"key", "back"}}, StepLine(10)}, 10};
        return move;
    }
    if (hub.value("curBtnType", "") == "G00103") {
        return Click("Canvas/panel_cotent/G00103/Card/btn_play");
    }
    // Getting into the game takes several calls to Next: one drags the carousel to page 1, a later
    // one, seeing that page in its state, presses the game view.
    if (hub.value("gameRunning", 0) != 1) {
        if (hub.value("pageIdx", 0) != 1) {
            // The carousel settles in its first second.
            if (state.value("frame", 0) < 60) return Steps(60, "wait for the carousel");
            return Drag({{800, 1320}, {300, 1320}}, 6, "carousel to mini-game 1");
        }
        return Click("Canvas/panel_cotent/gamelist/games/gameview");
    }
    // No input is sent while the game reports itself busy; the next state decides again.
    if (Flag(game, "busy")) return Steps(15, "wait for the step");

    // Of 100 rolls, 4 leave the game, 6 press btn_prop2 or btn_prop3, and 90 tap a random cell.
    const int roll = Roll(100);
    if (roll < 4) return Click("Canvas/panel_cotent/gamelist/m_btn_return");
    if (roll < 10) {
        return Click("Canvas/panel_cotent/gamelist/content/G001/m_propPanel/btn_prop" +
                     std::to_string(2 + Roll(2)));
    }
    const json& cells = game["cellScreen"];
    if (!cells.is_array() || cells.empty()) return Steps(15, "wait");
    const json& cell = cells[static_cast<size_t>(Roll(static_cast<int>(cells.size())))];
    Move move = Tap(cell[0].get<double>(), cell[1].get<double>(), "place a life");
    move.lines.push_back(StepLine(40));
    // The tap's 2 frames and these 40 make 42 in total.
    move.frames += 40;
    return move;
}

}  // namespace pf::durability
