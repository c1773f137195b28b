#pragma once

#include "platform/core/math.h"

namespace pf {
class SpriteRegistry;
}

// Mini-game 1's colours, sprites and text keys.
namespace pf::game1::look {

constexpr Color kBoard = Color::Hex(0x1d2b47);
constexpr Color kSlot = Color::Hex(0x2c3f63);
constexpr Color kLife = Color::Hex(0xe8505b);
constexpr Color kHeart = Color::Hex(0xff6f91);
constexpr Color kScore = Color::Hex(0xfff4e0);
constexpr Color kArmed = Color::Hex(0xf2b33d);
constexpr Color kProp = Color::Hex(0x3d8bf2);

constexpr const char* kScoreKey = "TXT_NO_20208";
constexpr const char* kBestKey = "TXT_NO_20212";
constexpr const char* kAgainKey = "TXT_NO_20206";
constexpr const char* kHomeKey = "TXT_NO_20207";
constexpr const char* kGameOverKey = "TXT_NO_20211";
// "Double x{0}": the chain counter.
constexpr const char* kDoubleKey = "TXT_NO_91002";
// The guide's tip beside the cell to tap.
constexpr const char* kGuideTipKey = "TXT_NO_91003";

// The background of a cell holding `number` (1 and up); numbers past the palette cycle.
Color CellColor(int number);

// The props' pictures "img_pros/item1" to "img_pros/item3": one cell, a row and column, every
// cell of a number.
void DefineGame1Sprites(SpriteRegistry& registry);

}  // namespace pf::game1::look
