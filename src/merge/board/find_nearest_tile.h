#pragma once

#include "merge/board/distanced_tile.h"
#include "platform/core/math.h"

namespace pf::merge {

// The board tile nearest to a world point (3D distance); the first of equals wins.
class FindNearestTile {
public:
    static DistancedTile find(Vector3 dropPosition);
};

}  // namespace pf::merge
