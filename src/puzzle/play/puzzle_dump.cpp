/*
 * Builds one JSON object from two sources: the controller passed in, and GameController's statics,
 * which hold the board, counters and block objects. The block rectangles come from the current
 * engine's Inspector, so an engine must be running when this is called.
 */
#include "puzzle/play/puzzle_dump.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "puzzle/notation.h"
#include "puzzle/play/game_controller.h"

namespace pf::puzzle {

nlohmann::json PuzzleDump(const GameController& controller) {
    nlohmann::json out;
    out["difficulty"] = DifficultyName(GameController::currDifficulty);
    out["currLevel"] = controller.currLevel;
    out["MaxLevel"] = controller.MaxLevel();
    out["TotalMove"] = GameController::TotalMove;
    out["HintMode"] = GameController::HintMode;
    out["board"] = ToNotation(GameController::GameBoard);

    const Inspector& inspector = Engine::current().GetSystem<Inspector>();
    nlohmann::json screens = nlohmann::json::array();
    // Yields one entry per element of gameObjs, in the same order, so a reader can match a
    // rectangle to its block by index.
    for (const Ref<GameObject>& ref : GameController::gameObjs) {
        if (const GameObject* object = ref.get()) {
            const Rect r = inspector.ScreenRect(*object);
            screens.push_back({r.x, r.y, r.width, r.height});
        } else {
            // A destroyed or unset object still takes its slot as null; skipping it would shift
            // the indexes of the blocks after it.
            screens.push_back(nullptr);
        }
    }
    out["blockScreen"] = screens;
    out["history"] = GameController::blockpositionList.size();
    out["levelClearShown"] = controller.levelClearShown();
    out["solvingShown"] = controller.solvingShown();
    out["difficultyDoneShown"] = controller.difficultyDoneShown();
    out["hintBlock"] = GameController::HintBlockIndex();
    if (controller.ghostBlock()) {
        out["ghost"] = ToNotation(*controller.ghostBlock());
    } else {
        out["ghost"] = nullptr;
    }
    return out;
}

}  // namespace pf::puzzle
