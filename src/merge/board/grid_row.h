#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

class GridTile;

// One row of the board, its tiles by column.
class GridRow : public Component {
public:
    std::array<Ref<GridTile>, 5> tiles;
};

}  // namespace pf::merge
