#include "puzzle/block.h"

namespace pf::puzzle {

bool Block::Intersects(const Block& other) const {
    const int lastRow = IsHorizontal() ? _row : _row + _length - 1;
    const int lastCol = IsHorizontal() ? _col + _length - 1 : _col;
    const int otherLastRow = other.IsHorizontal() ? other._row : other._row + other._length - 1;
    const int otherLastCol = other.IsHorizontal() ? other._col + other._length - 1 : other._col;
    // Both blocks are rectangles one cell wide, so their cell sets meet exactly when their row
    // spans and their column spans overlap; this covers the parallel and the crossing cases.
    const bool rowsOverlap = _row <= otherLastRow && other._row <= lastRow;
    const bool colsOverlap = _col <= otherLastCol && other._col <= lastCol;
    return rowsOverlap && colsOverlap;
}

std::size_t Block::GetHashCode() const {
    // Fields are small, so a multiplicative mix keeps distinct blocks apart; the mix must spread
    // them over all bits because boards combine block hashes by exclusive-or.
    std::uint64_t h = static_cast<std::uint32_t>(_row);
    h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(_col);
    h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(_length);
    h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(_orientation);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

}  // namespace pf::puzzle
