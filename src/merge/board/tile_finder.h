#pragma once

namespace pf::merge {

class GridTile;

// The four neighbours of a tile; none past the board's edges (indices 0 and 4).
class TileFinder {
public:
    static GridTile* FindLeft(int tileIndex, int rowIndex);
    static GridTile* FindRight(int tileIndex, int rowIndex);
    static GridTile* FindTop(int tileIndex, int rowIndex);
    static GridTile* FindBottom(int tileIndex, int rowIndex);
};

}  // namespace pf::merge
