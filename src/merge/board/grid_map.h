#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

class GridTile;

// Every tile of the board; the order only breaks exact ties of the nearest-tile search.
class GridMap : public Component {
public:
    static inline Ref<GridMap> instance;

    std::vector<Ref<GridTile>> tiles;

    void Awake() override;
    void OnDestroy() override;

    void CreateGridMap();
};

}  // namespace pf::merge
