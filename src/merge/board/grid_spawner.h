#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

class GridTile;

// Builds the board once from a template tile and clears it for every new game.
class GridSpawner : public Component {
public:
    static inline Ref<GridSpawner> instance;
    static constexpr int GridRows = 5;
    static constexpr int GridCollumns = 5;

    Ref<GridTile> firstTile;

    void Awake() override;
    void OnDestroy() override;

    // `distance` is not used: the spacing is the game manager's gridTileDistanceOffset.
    void SpawnGridByDuplicatingFirstTile(GridTile* firstTileElement, float distance);
    // Empties every tile; dice still listed in the player's piece are left to the piece.
    void ClearGrid();
};

}  // namespace pf::merge
