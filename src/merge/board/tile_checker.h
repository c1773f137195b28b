#pragma once

#include <vector>

namespace pf::merge {

class GridTile;

// The connected group of equal tile values around a tile (empty tiles included).
class TileChecker {
public:
    // Breadth first over left, right, top, bottom; discovery order, the target first. Every tile
    // found after the first gets a findDirection pointing back to the tile that found it.
    static std::vector<GridTile*> GetMatchingTileList(GridTile* targetTile);
};

}  // namespace pf::merge
