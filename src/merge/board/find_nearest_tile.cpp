/*
 * Scans the tile list held by GridMap for the one closest to a point, so that list must be filled
 * first.
 */
#include "merge/board/find_nearest_tile.h"

#include "merge/board/grid_map.h"
#include "merge/board/grid_tile.h"
#include "platform/core/transform.h"

namespace pf::merge {

// Without a map or a live tile, the result stays a default DistancedTile.
DistancedTile FindNearestTile::find(Vector3 dropPosition) {
    DistancedTile best;
    GridMap* map = GridMap::instance.get();
    if (map == nullptr) return best;
    for (const Ref<GridTile>& ref : map->tiles) {
        GridTile* tile = ref.get();
        if (tile == nullptr) continue;
        const float d = Vector3::Distance(tile->transform()->position(), dropPosition);
        if (d < best.distance) best = DistancedTile::Create(tile, d);
    }
    return best;
}

}  // namespace pf::merge
