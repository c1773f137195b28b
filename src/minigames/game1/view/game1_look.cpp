// Mini-game 1's own pictures, drawn in a 100-unit design square (y downwards), white so that an
// image's colour tints them.
#include "minigames/game1/view/game1_look.h"

#include <array>

#include "platform/render/sprite_painter.h"
#include "platform/render/sprite_registry.h"

namespace pf::game1::look {

// Number 1 takes the first entry and 8 the last; 9 wraps round, since (9 - 1) % 8 is 0. Zero and
// negative numbers also get the first entry, which keeps the index from going below 0.
Color CellColor(int number) {
    static constexpr std::array<Color, 8> kCells = {
        Color::Hex(0x4fb360), Color::Hex(0x3d8bf2), Color::Hex(0x6b5bd2), Color::Hex(0xe8505b),
        Color::Hex(0xf2b33d), Color::Hex(0x2bb5a8), Color::Hex(0xd2557f), Color::Hex(0x8a6b4f),
    };
    const int at = number < 1 ? 0 : (number - 1) % static_cast<int>(kCells.size());
    return kCells[static_cast<size_t>(at)];
}

void DefineGame1Sprites(SpriteRegistry& registry) {
    using namespace paint;  // NOLINT: painting
    // A local, so each painter captures its own copy and can run after this function has returned.
    const Color white = Color::White();
    registry.DefineDrawn("img_pros/item1", [white](Painter& p, const Palette&) {
        p.Fill(Circle({46, 58}, 32), white);
        p.Fill(Segment({62, 34}, {74, 20}, 5), white);
        p.Fill(Star({78, 16}, 12, 5, 6), white);
    });
    registry.DefineDrawn("img_pros/item2", [white](Painter& p, const Palette&) {
        // The same bar twice with its extents swapped, joined into one cross for the row and the
        // column.
        p.Fill(Union(Box({50, 50}, {42, 10}, 4), Box({50, 50}, {10, 42}, 4)), white);
    });
    registry.DefineDrawn("img_pros/item3", [white](Painter& p, const Palette&) {
        p.Fill(Star({50, 53}, 46, 20, 5), white);
    });
}

}  // namespace pf::game1::look
