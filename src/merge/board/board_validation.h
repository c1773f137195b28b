#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pf::merge {

class GridRowsContainer;

// One place of the board as the validation reads it.
struct TileState {
    // Where the board's index keeps the tile.
    int row = 0, column = 0;
    // The index has a tile there.
    bool present = true;
    // What the tile says of itself.
    int rowIndex = 0, tileIndex = 0;
    int tileValue = 0;
    // The die on the tile, compared by identity only; null for none.
    const void* die = nullptr;
    int diceValue = 0;
    // Tagged as a board die ("Dice"), not as a die of the piece.
    bool dieTagged = true;
    Vector2 tilePosition{}, diePosition{};
};

// The rules the board keeps between two merge steps: 25 tiles that know their place, values
// from 0 to `maximum`, a die exactly on every tile with a value and of that value, standing on
// its tile, on no other tile. Answers one line per broken rule, none for a sound board.
std::vector<std::string> ValidateBoard(const std::vector<TileState>& tiles, int maximum);

// The board as its index holds it, in row-major order.
std::vector<TileState> ReadBoard(const GridRowsContainer& rows);

}  // namespace pf::merge
