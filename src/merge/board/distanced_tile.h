#pragma once

#include <limits>

#include "merge/board/grid_tile.h"
#include "platform/core/object.h"

namespace pf::merge {

// A tile found by the nearest-tile search and its distance in world units.
struct DistancedTile {
    Ref<GridTile> tile;
    float distance = std::numeric_limits<float>::infinity();

    static DistancedTile Create(GridTile* t, float d) { return DistancedTile{t, d}; }
};

}  // namespace pf::merge
