/*
 * Collects a tile's equal-valued group with a queue, and leaves in each found tile the way back
 * that Merger later follows to slide the dice.
 */
#include "merge/board/tile_checker.h"

#include <algorithm>
#include <deque>

#include "merge/board/grid_tile.h"
#include "merge/board/tile_finder.h"

namespace pf::merge {

std::vector<GridTile*> TileChecker::GetMatchingTileList(GridTile* targetTile) {
    std::vector<GridTile*> result;
    if (targetTile == nullptr) return result;
    std::deque<GridTile*> queue{targetTile};
    result.push_back(targetTile);
    using D = GridTile::FindDirection;
    while (!queue.empty()) {
        GridTile* x = queue.front();
        const int v = x->tileValue;
        const struct {
            GridTile* tile;
            D direction;
        } neighbours[] = {
            {TileFinder::FindLeft(x->tileIndex, x->rowIndex), D::left},
            {TileFinder::FindRight(x->tileIndex, x->rowIndex), D::right},
            {TileFinder::FindTop(x->tileIndex, x->rowIndex), D::top},
            {TileFinder::FindBottom(x->tileIndex, x->rowIndex), D::bottom},
        };
        for (const auto& n : neighbours) {
            // Diagonal tiles are not neighbours, and a tile off the board comes back as null.
            if (n.tile == nullptr || n.tile->tileValue != v) continue;
            // The result doubles as the visited list; without this test two equal neighbours would
            // queue each other forever, and their directions could form a loop.
            if (std::find(result.begin(), result.end(), n.tile) != result.end()) continue;
            queue.push_back(n.tile);
            result.push_back(n.tile);
            // A tile found to the left stores right, the way back to x.
            n.tile->SetFindDirection(n.direction);
        }
        queue.pop_front();
    }
    return result;
}

}  // namespace pf::merge
