/*
 * Gives access to tiles by row and column through the row objects registered in gridRows.
 */
#include "merge/board/grid_rows_container.h"

#include "merge/board/grid_row.h"
#include "merge/board/grid_tile.h"

namespace pf::merge {

void GridRowsContainer::Awake() {
    instance = this;
}

void GridRowsContainer::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

GridTile* GridRowsContainer::At(int row, int column) const {
    // Checked before the casts, as a negative index would turn into a huge size_t.
    if (row < 0 || row > 4 || column < 0 || column > 4) return nullptr;
    GridRow* r = gridRows[static_cast<size_t>(row)].get();
    return r != nullptr ? r->tiles[static_cast<size_t>(column)].get() : nullptr;
}

}  // namespace pf::merge
