#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

class GridRow;
class GridTile;

// The (row, column) index of the board: row 0 at the top.
class GridRowsContainer : public Component {
public:
    static inline Ref<GridRowsContainer> instance;

    std::array<Ref<GridRow>, 5> gridRows;

    void Awake() override;
    void OnDestroy() override;

    // The tile at (row, column), or null outside the board or before it is built.
    GridTile* At(int row, int column) const;
};

}  // namespace pf::merge
