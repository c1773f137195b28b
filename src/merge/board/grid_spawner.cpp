/*
 * Builds the board by cloning one template tile into rows, and empties it again between games.
 * Building fills three views of the same tiles: each GridRow's array, the container's rows and,
 * last, GridMap's flat list, which ClearGrid later walks.
 */
#include "merge/board/grid_spawner.h"

#include <algorithm>
#include <string>

#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_map.h"
#include "merge/board/grid_row.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pf::merge {

void GridSpawner::Awake() {
    instance = this;
}

void GridSpawner::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Does nothing without a template. The distance argument is ignored: spacing comes from
// GameManager, or is 0.9 when there is none.
void GridSpawner::SpawnGridByDuplicatingFirstTile(GridTile* firstTileElement, float /*distance*/) {
    if (firstTileElement == nullptr) return;
    firstTile = firstTileElement;
    GameManager* game = GameManager::instance.get();
    GridRowsContainer* container = GridRowsContainer::instance.get();
    const float spacing = game != nullptr ? game->gridTileDistanceOffset : 0.9f;
    GameObject* templateObject = firstTileElement->gameObject();
    const Vector3 start = templateObject->transform()->position();
    const Vector3 euler = templateObject->transform()->eulerAngles();

    GridRow* rows[GridRows] = {};
    Vector3 position = start;
    for (int i = 0; i < GridRows; ++i) {
        // Made in place under their parents, as every object of the board is looked up below
        // its parent.
        GameObject* rowObject = Engine::current().CreateObject(
            "Row_" + std::to_string(i), container != nullptr ? container->transform() : nullptr);
        rowObject->transform()->SetPosition(position);
        rows[i] = rowObject->AddComponent<GridRow>();
        if (container != nullptr) container->gridRows[static_cast<size_t>(i)] = rows[i];
        // Rows run downwards: from a start y of 2 with spacing 0.9 they sit at 2, 1.1, 0.2 and so
        // on.
        position.y -= spacing;
    }
    for (int r = 0; r < GridRows; ++r) {
        // Column 0 sits on the row's own position and later columns step to the right.
        Vector3 p = rows[r]->transform()->position();
        for (int c = 0; c < GridCollumns; ++c) {
            GameObject* tileObject = Instantiate(templateObject, rows[r]->transform());
            tileObject->transform()->SetPosition(p);
            tileObject->transform()->SetEulerAngles(euler);
            GridTile* tile = tileObject->GetComponent<GridTile>();
            // Column comes first here, whereas GridRowsContainer::At takes the row first.
            tile->SetIndexes(c, r);
            rows[r]->tiles[static_cast<size_t>(c)] = tile;
            tileObject->name = "Tile_" + std::to_string(c);
            p.x += spacing;
        }
    }
    // Must follow the cloning and precede CreateGridMap, which skips inactive objects; otherwise
    // the template would be listed as a tile.
    templateObject->SetActive(false);
    Destroy(templateObject);
    if (GridMap* map = GridMap::instance.get()) map->CreateGridMap();
}

void GridSpawner::ClearGrid() {
    DiceCompound* piece = DiceCompound::instance.get();
    if (GridMap* map = GridMap::instance.get()) {
        for (const Ref<GridTile>& ref : map->tiles) {
            GridTile* tile = ref.get();
            if (tile == nullptr) continue;
            Dice* dice = tile->placedDice.get();
            // A die can be recorded on a tile while the current piece still lists it among its own
            // dices.
            const bool heldByPiece = dice != nullptr && piece != nullptr &&
                                     std::find(piece->dices.begin(), piece->dices.end(),
                                               Ref<Dice>(dice)) != piece->dices.end();
            if (heldByPiece) {
                // Only the tile's record is cleared, leaving the die itself to the piece that
                // still refers to it.
                tile->tileValue = 0;
                tile->placedDice.reset();
            } else {
                tile->Reset();
            }
        }
    }
    // Runs even when there is no map, so the dice score range is reset on every clear.
    if (DicePointHandler* range = DicePointHandler::instance.get()) range->ResetDiceScore();
}

}  // namespace pf::merge
