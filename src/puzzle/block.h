#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace pf::puzzle {

// Only scopes the orientation enumeration.
class BlockOrientation {
public:
    enum Orientation : std::int32_t { Horizontal = 0, Vertical = 1 };
};

// A block of the 6 x 6 grid: its first cell (top or left end), its length and its axis.
class Block {
public:
    constexpr Block() = default;
    constexpr Block(BlockOrientation::Orientation orientation, int row, int col, int length)
        : _row(row), _col(col), _length(length), _orientation(orientation) {}

    constexpr int Row() const { return _row; }
    constexpr int Column() const { return _col; }
    constexpr int Length() const { return _length; }
    constexpr BlockOrientation::Orientation Orientation() const {
        return static_cast<BlockOrientation::Orientation>(_orientation);
    }
    constexpr bool IsHorizontal() const { return _orientation == BlockOrientation::Horizontal; }

    // The same block slid along its axis: `position` is the new column of a horizontal block or
    // the new row of a vertical one.
    constexpr Block MovedTo(int position) const {
        Block moved = *this;
        (IsHorizontal() ? moved._col : moved._row) = position;
        return moved;
    }

    // The coordinate that changes when the block slides.
    constexpr int Position() const { return IsHorizontal() ? _col : _row; }

    bool Intersects(const Block& other) const;
    static constexpr bool IsInRange(int x, int start, int end) { return start <= x && x <= end; }

    std::size_t GetHashCode() const;

    friend constexpr bool operator==(const Block&, const Block&) = default;

private:
    std::int32_t _row = 0;
    std::int32_t _col = 0;
    std::int32_t _length = 0;
    std::int32_t _orientation = BlockOrientation::Horizontal;
};

}  // namespace pf::puzzle

template <>
struct std::hash<pf::puzzle::Block> {
    std::size_t operator()(const pf::puzzle::Block& block) const { return block.GetHashCode(); }
};
