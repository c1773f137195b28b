/*
 * Looks up the tile beside a given one by moving one index a single step and asking the live
 * GridRowsContainer for that cell. Each edge test runs before the lookup, so stepping left from
 * column 0 never asks for column -1.
 */
#include "merge/board/tile_finder.h"

#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"

namespace pf::merge {
namespace {

// Takes the row first, the reverse of the Find methods. Null also when no container is live, so
// callers can't tell that from an edge.
GridTile* At(int row, int column) {
    GridRowsContainer* rows = GridRowsContainer::instance.get();
    return rows != nullptr ? rows->At(row, column) : nullptr;
}

}  // namespace

GridTile* TileFinder::FindLeft(int tileIndex, int rowIndex) {
    return tileIndex <= 0 ? nullptr : At(rowIndex, tileIndex - 1);
}
GridTile* TileFinder::FindRight(int tileIndex, int rowIndex) {
    return tileIndex >= 4 ? nullptr : At(rowIndex, tileIndex + 1);
}
GridTile* TileFinder::FindTop(int tileIndex, int rowIndex) {
    return rowIndex <= 0 ? nullptr : At(rowIndex - 1, tileIndex);
}
GridTile* TileFinder::FindBottom(int tileIndex, int rowIndex) {
    return rowIndex >= 4 ? nullptr : At(rowIndex + 1, tileIndex);
}

}  // namespace pf::merge
