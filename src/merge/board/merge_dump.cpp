/*
 * Takes a snapshot of the running merge game as one JSON object, read from the singleton
 * components. Each singleton may be absent; its keys are then still written with zero, false or
 * empty values, so a reader finds the same set of keys in every state. Screen positions sit in
 * arrays parallel to the values they belong to.
 */
#include "merge/board/merge_dump.h"

#include "merge/board/camera_manager.h"
#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/board/score_handler.h"
#include "merge/screens/gui_panels.h"
#include "merge/screens/in_game_gui.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"

namespace pf::merge {
namespace {

// Drops the depth and keeps x and y. Without a main camera the world coordinates are written
// unprojected, so the numbers are then not screen positions.
nlohmann::json ScreenPoint(Vector3 world) {
    Camera* camera = Camera::main();
    const Vector3 s = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    return nlohmann::json::array({s.x, s.y});
}

}  // namespace

nlohmann::json MergeDump() {
    nlohmann::json out;
    nlohmann::json board = nlohmann::json::array();
    nlohmann::json tileScreen = nlohmann::json::array();
    GridRowsContainer* rows = GridRowsContainer::instance.get();
    // The outer index is the row and the inner one the column, so board[4][0] is the left tile of
    // the bottom row, and tileScreen[4][0] is its centre.
    for (int r = 0; r < 5; ++r) {
        nlohmann::json values = nlohmann::json::array();
        nlohmann::json centres = nlohmann::json::array();
        for (int c = 0; c < 5; ++c) {
            GridTile* tile = rows != nullptr ? rows->At(r, c) : nullptr;
            // A missing tile reads as 0, the same as an empty one; its centre of 0, 0 is a
            // placeholder that keeps both arrays at 5 x 5.
            values.push_back(tile != nullptr ? tile->tileValue : 0);
            centres.push_back(tile != nullptr ? ScreenPoint(tile->transform()->position())
                                              : nlohmann::json::array({0, 0}));
        }
        board.push_back(values);
        tileScreen.push_back(centres);
    }
    out["board"] = board;
    out["tileScreen"] = tileScreen;

    nlohmann::json piece = nlohmann::json::array();
    nlohmann::json pieceScreen = nlohmann::json::array();
    if (DiceCompound* compound = DiceCompound::instance.get()) {
        // Both arrays are filled in the same pass, so entry i of pieceScreen belongs to the die at
        // entry i of piece.
        for (Dice* dice : compound->pieceDices()) {
            piece.push_back(dice->diceValue);
            pieceScreen.push_back(ScreenPoint(dice->transform()->position()));
        }
        out["isDropping"] = compound->isDropping;
    } else {
        out["isDropping"] = false;
    }
    out["piece"] = piece;
    out["pieceScreen"] = pieceScreen;

    ScoreHandler* score = ScoreHandler::instance.get();
    out["score"] = score != nullptr ? score->score : 0;
    out["secondaryScore"] = score != nullptr ? score->secondaryScore : 0;
    out["highScore"] = score != nullptr ? score->highScore : 0;
    out["lifetimeScore"] = score != nullptr ? score->lifetimeScore : 0;
    out["specialPoints"] = score != nullptr ? score->specialPoints : 0;
    out["numberOfTime"] = score != nullptr ? score->numberOfTime : 0;

    DicePointHandler* range = DicePointHandler::instance.get();
    out["DiceScore"] = range != nullptr ? range->DiceScore : 0;
    out["tempLastDiceScore"] = range != nullptr ? range->tempLastDiceScore : 0;

    GameManager* game = GameManager::instance.get();
    out["skillCount"] = game != nullptr ? game->skillCount : 0;
    // The null test comes first in the expression, so without a game manager the flag is a plain
    // false.
    out["canDragSkill"] = game != nullptr && game->canDragSkill;
    out["gamePaused"] = game != nullptr && game->gamePaused;
    out["trashPrice"] = game != nullptr ? game->trashPrice : 0;
    out["HammerPrice"] = game != nullptr ? game->HammerPrice : 0;
    out["trashPriceAdd"] = game != nullptr ? game->trashPriceAdd : 0;
    InGameGUI* hud = InGameGUI::instance.get();
    out["useHammer"] = hud != nullptr && hud->useHammer;
    ExplodeSkill* bomb = ExplodeSkill::instance.get();
    // The stored start position of the skill button is written as it is, without the ScreenPoint
    // conversion used for tiles and dice.
    out["skillScreen"] = bomb != nullptr ? nlohmann::json::array({bomb->skillButtonStartPosition.x,
                                                                  bomb->skillButtonStartPosition.y})
                                         : nlohmann::json::array({0, 0});
    out["cameraAtHome"] = CameraManager::CameraAtHome();
    out["panels"] = ShownPanels();
    return out;
}

}  // namespace pf::merge
