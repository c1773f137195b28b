#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

class Dice;

// One cell of the 5 x 5 board: empty (value 0) or holding one die and its value.
class GridTile : public Cloneable<GridTile> {
public:
    enum class FindDirection { left = 0, right = 1, top = 2, bottom = 3, root = 4 };

    int tileIndex = 0;  // column, 0 left .. 4 right
    int rowIndex = 0;   // row, 0 top .. 4 bottom
    int tileValue = 0;
    Ref<Dice> placedDice;
    bool isAnimationFinished = false;
    Ref<GridTile> tileToFollow;
    FindDirection findDirection = FindDirection::root;

    void SetIndexes(int t, int r);
    // Stores the opposite of the direction in which the caller looked, so it points back.
    void SetFindDirection(FindDirection direction);
    bool isEmpty() const { return tileValue == 0; }
    int IncreaseTileValue();
    // Destroys the die on the tile (a missing die is fine) and empties the tile.
    void Reset();
};

GridTile::FindDirection Opposite(GridTile::FindDirection direction);

}  // namespace pf::merge
