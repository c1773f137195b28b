/*
 * Holds one cell's position, value and die, and the direction that leads back through a tile
 * search. A merge raises the value through IncreaseTileValue, and Reset empties the cell.
 */
#include "merge/board/grid_tile.h"

#include <algorithm>

#include "merge/board/dice.h"
#include "merge/board/dice_point_handler.h"
#include "platform/core/game_object.h"

namespace pf::merge {

GridTile::FindDirection Opposite(GridTile::FindDirection direction) {
    using D = GridTile::FindDirection;
    switch (direction) {
        case D::left:
            return D::right;
        case D::right:
            return D::left;
        case D::top:
            return D::bottom;
        case D::bottom:
            return D::top;
        case D::root:
            return D::root;
    }
    return D::root;
}

void GridTile::SetIndexes(int t, int r) {
    tileIndex = t;
    rowIndex = r;
}

void GridTile::SetFindDirection(FindDirection direction) {
    findDirection = Opposite(direction);
}

int GridTile::IncreaseTileValue() {
    DicePointHandler* range = DicePointHandler::instance.get();
    const int minimum = range != nullptr ? range->minumDiceScore : 1;
    const int maximum = range != nullptr ? range->MaximumDiceScore : 7;
    // The upper bound is one above MaximumDiceScore: with a maximum of 7, merged 7s become 8,
    // which Merger turns into a bomb charge.
    tileValue = std::clamp(tileValue + 1, minimum, maximum + 1);
    if (range != nullptr && range->DiceScore < tileValue) {
        // DiceScore rises by at most one per call and stops at the maximum, so a new 8 leaves a
        // DiceScore of 7 unchanged.
        range->DiceScore = std::clamp(range->DiceScore + 1, minimum, maximum);
    }
    return tileValue;
}

void GridTile::Reset() {
    if (Dice* dice = placedDice.get()) Destroy(dice->gameObject());
    placedDice.reset();
    tileValue = 0;
}

}  // namespace pf::merge
