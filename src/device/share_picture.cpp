/*
 * The picture is painted in design units, 100 across whatever the pixel width, with vertical
 * places given as fractions of the design height h. Each fill covers what was painted before it,
 * so the order runs from background to board, cells, dice and star. Die builds one die from a
 * shadow, a face and the dots that Pips lays out.
 */
#include "device/share_picture.h"

#include <vector>

#include "platform/render/sprite_painter.h"

namespace pf::device {
namespace {

using paint::Box;
using paint::Circle;
using paint::Shape;

// The pips of a die face of `value` (1 to 6), in a unit square around the centre.
std::vector<Vector2> Pips(int value) {
    // Offset of the outer pips from the centre, as a fraction of the die's size: on a die of size
    // 18 they sit about 5 units out.
    const float a = 0.28f;
    switch (value) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{-a, -a}, {a, a}};
        case 3:
            return {{-a, -a}, {0, 0}, {a, a}};
        case 4:
            return {{-a, -a}, {a, -a}, {-a, a}, {a, a}};
        case 5:
            return {{-a, -a}, {a, -a}, {0, 0}, {-a, a}, {a, a}};
        // Six, and also any value outside 1 to 5.
        default:
            return {{-a, -a}, {a, -a}, {-a, 0}, {a, 0}, {-a, a}, {a, a}};
    }
}

void Die(paint::Painter& painter, Vector2 centre, float size, int value, Color face, Color pip) {
    const float half = size / 2;
    // The shadow goes first, shifted by 5% and 7% of the size, so the face covers all of it but a
    // rim.
    painter.Fill(
        Box({centre.x + size * 0.05f, centre.y + size * 0.07f}, {half, half}, size * 0.18f),
        paint::WithAlpha(Color::Hex(0x000000), 0.25f));
    painter.Fill(Box(centre, {half, half}, size * 0.18f), face);
    std::vector<Shape> dots;
    for (Vector2 p : Pips(value)) {
        dots.push_back(Circle({centre.x + p.x * size, centre.y + p.y * size}, size * 0.09f));
    }
    // The dots are joined into one shape and filled in a single call.
    painter.Fill(paint::Union(std::move(dots)), pip);
}

}  // namespace

Image PaintSharePicture(int width, int height) {
    paint::Painter painter(width, height, 100);
    const float h = painter.designHeight();
    painter.FillVertical(Box({50, h / 2}, {50, h / 2}), Color::Hex(0x2b3a67), Color::Hex(0x17203b));
    // The board under the dice.
    painter.Fill(Box({50, h * 0.62f}, {40, 40}, 6), Color::Hex(0x3e5a9a));
    // Cell centres lie 16 apart and cells are 14 wide, leaving gaps of 2. Across, the centres run
    // from 18 to 82, so the cells span 11 to 89 inside the board's 10 to 90.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            painter.Fill(Box({18 + column * 16.0f, h * 0.62f - 32 + row * 16.0f}, {7, 7}, 2),
                         Color::Hex(0x4d6cb3));
        }
    }
    Die(painter, {26, h * 0.30f}, 18, 3, Color::Hex(0xf4f1e8), Color::Hex(0x2b3a67));
    Die(painter, {50, h * 0.24f}, 22, 5, Color::Hex(0xffd45c), Color::Hex(0x7a4b00));
    Die(painter, {74, h * 0.30f}, 18, 6, Color::Hex(0xf4f1e8), Color::Hex(0x2b3a67));
    painter.Fill(paint::Star({50, h * 0.09f}, 7, 3, 5), Color::Hex(0xffd45c));
    return painter.Take();
}

}  // namespace pf::device
