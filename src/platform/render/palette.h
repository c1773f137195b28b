#pragma once

#include "platform/core/math.h"

namespace pf {

// The colours the engine's built-in sprites are drawn in, and the defaults of the gallery and
// of interface builders. A game replaces them at start with SpriteRegistry::SetPalette, so its
// look is changed in one place. Icons are drawn in `icon` (white) so an image's colour tints
// them; pictures with colours of their own (gems, coins, ...) use the named colours. A game's own
// pieces (dice, blocks) are drawn by the game in its own colours.
struct Palette {
    // Interface.
    Color background = Color::Hex(0x1e2a38);
    Color panel = Color::Hex(0x2b3a4e);
    Color panelLight = Color::Hex(0x3b4f68);
    Color text = Color::Hex(0xf4f1ea);
    Color textDim = Color::Hex(0xa9b4c2);
    Color button = Color::Hex(0x3d8bf2);
    Color buttonAlt = Color::Hex(0x4caf50);
    Color danger = Color::Hex(0xe5533d);
    Color icon = Color::White();
    Color iconShade = Color::Hex(0xd5dbe3);
    // Pictures.
    Color gem = Color::Hex(0x39c6f4);
    Color gemLight = Color::Hex(0xb8ecff);
    Color heart = Color::Hex(0xe84a5f);
    Color gold = Color::Hex(0xf2b33d);
    Color goldDark = Color::Hex(0xc98a12);
    Color bombBody = Color::Hex(0x2d3142);
    Color spark = Color::Hex(0xff8a3d);
    Color wood = Color::Hex(0x9c6b3c);
    Color steel = Color::Hex(0x8d99ae);
    Color ribbon = Color::Hex(0xe84a5f);
    Color giftBox = Color::Hex(0x4caf50);
};

}  // namespace pf
