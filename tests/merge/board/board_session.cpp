/*
 * Starts an engine with a board scene and turns a test's moves into placed dice, pieces and
 * pointer drags. The constructor gives Start a callback that runs beforeLoad and then registers
 * the scene, whose builder fills objects_. The other methods act on that running scene.
 */
#include "merge/board/board_session.h"

#include <string>

#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"

namespace pf::merge {

BoardSession::BoardSession() : BoardSession(Options{}) {}

BoardSession::BoardSession(Options options) {
    // Copied so that the scene builder's lambda holds its own board and no reference to options.
    const BoardDef board = options.board;
    Start(
        Config(options.seed, options.networkReachable), options.strings, options.ints,
        [this, board, before = options.beforeLoad](Engine& engine) {
            if (before) before(engine);
            engine.RegisterScene("Board", 0,
                                 [this, board](Engine& e) { objects_ = BuildBoard(e, board); });
        },
        "Board", 2);  // the board is built and the first die has drawn its value
}

BoardSession::~BoardSession() = default;

void BoardSession::SetBoard(const std::vector<std::string>& rows) {
    PlaceDice(rows, 12);  // the new dice start (drawing values of their own) and grow in
}

std::vector<std::vector<int>> BoardSession::Board() {
    return Merge()["board"].get<std::vector<std::vector<int>>>();
}

void BoardSession::SetPiece(const std::vector<int>& values) {
    RespawnPiece(GameManager::RANDOM_DICE_TYPE, values.size() >= 2 ? 1000 : -1, 12, values);
}

void BoardSession::DragBombTo(Vector3 world) {
    ExplodeSkill* bomb = ExplodeSkill::instance.get();
    const Vector3 home = bomb->skillButtonStartPosition;
    const Vector3 target = Screen(world);
    // The dragged bomb sits dragUpperOffset above the pointer, so the pointer stops that much
    // lower.
    DragFrom(home, {target.x, target.y - bomb->dragUpperOffset, 0});
    Frames(1);
}

}  // namespace pf::merge
