/*
 * Paints one picture by layering fills back to front on a square canvas, so the order of the calls
 * decides what covers what. Shapes are built and combined in 100-unit coordinates with y growing
 * downwards, whatever the pixel size. Scenery that could spill over the rounded corners is
 * intersected with the tile first, while the fort and the die lie inside it and are filled
 * directly.
 */
#include "app-icon/app_icon.h"

#include <vector>

#include "platform/render/sprite_painter.h"

namespace pf::app_icon {
namespace {

using namespace paint;  // NOLINT: this file is all painting

// The rounded square everything else is clipped to, in the painter's 100-unit design square.
Shape Tile() {
    return Box({50, 50}, {46, 46}, 20);
}

Shape Fort() {
    // The wall spans y 50 to 78 and the keep 32 to 56, so they overlap and join without a seam.
    // The battlements sink 2 units into the tops below them for the same reason: those on the wall
    // span y 44 to 52.
    const Shape wall = Box({50, 64}, {25, 14});
    const Shape keep = Box({50, 44}, {11, 12});
    std::vector<Shape> parts{wall, keep};
    for (const float x : {29.0f, 40.0f, 60.0f, 71.0f}) parts.push_back(Box({x, 48}, {4, 4}));
    for (const float x : {42.5f, 57.5f}) parts.push_back(Box({x, 30}, {3.5f, 4}));
    const Shape gate = Union(Box({50, 73}, {6.5f, 5}), Circle({50, 68}, 6.5f));
    // The gate is cut out, so fills made through this shape leave the opening alone. DrawAppIcon
    // paints the opening with the same box and circle, and the two must change together.
    return Subtract(Union(parts), gate);
}

// Everything scales from the half side: at 8, the pips have radius 1.6 and sit 4 units from the
// centre along each axis.
void PaintDie(Painter& p, Vector2 centre, float half) {
    p.Fill(Box(centre + Vector2{1.2f, 1.6f}, {half, half}, half * 0.3f),
           WithAlpha(Color::Black(), 0.25f));
    p.FillVertical(Box(centre, {half, half}, half * 0.3f), Color::White(), Color::Hex(0xd5dbe3));
    const float pip = half * 0.2f, off = half * 0.5f;
    for (const Vector2 at : {Vector2{-off, -off}, Vector2{off, off}, Vector2{0, 0}}) {
        p.Fill(Circle(centre + at, pip), Color::Hex(0xe84a5f));
    }
}

}  // namespace

Image DrawAppIcon(int size) {
    Painter p(size, size);
    const Shape tile = Tile();
    p.FillVertical(tile, Color::Hex(0x6fd3f7), Color::Hex(0x2f6fd6));
    // The sun and a cloud behind the fort.
    p.Fill(Intersect(tile, Circle({76, 24}, 9)), Color::Hex(0xffd36b));
    p.Fill(Intersect(tile, Union({Circle({22, 28}, 6), Circle({30, 25}, 8), Circle({38, 29}, 5),
                                  Box({30, 31}, {10, 3}, 3)})),
           WithAlpha(Color::White(), 0.85f));

    // The hill, and pebbles on it.
    const Shape hill = Intersect(tile, Union(Circle({50, 150}, 75), Box({50, 90}, {50, 12})));
    p.FillVertical(hill, Color::Hex(0x6cc56f), Color::Hex(0x3b8f3e));
    const struct {
        Vector2 at;
        float radius;
    } pebbles[] = {{{16, 84}, 3.5f}, {{25, 89}, 2.5f}, {{80, 86}, 3},
                   {{88, 80}, 2},    {{36, 90}, 2},    {{68, 91}, 2.5f}};
    for (const auto& pebble : pebbles) {
        p.Fill(Intersect(tile, Circle(pebble.at, pebble.radius)), Color::Hex(0xb7c0cc));
    }

    // The fort: its shadow, its stones, a band of light on its left and its gate.
    const Shape fort = Fort();
    p.Fill(Intersect(tile,
                     [fort](Vector2 q) {
                         // Looking up the fort 2 units up and left of the asked point moves its
                         // shadow 2 units right and down.
                         return fort(q - Vector2{2, 2});
                     }),
           WithAlpha(Color::Black(), 0.2f));
    p.FillVertical(fort, Color::Hex(0xe3e7ec), Color::Hex(0x9aa6b8));
    // The band reaches from x 24.5 to 29.5 but the wall starts at 25, so the intersection trims it
    // to the stonework.
    p.Fill(Intersect(fort, Box({27, 64}, {2.5f, 20})), WithAlpha(Color::White(), 0.35f));
    const struct {
        Vector2 at;
        float radius;
    } stones[] = {{{33, 60}, 2.2f}, {{44, 57}, 1.8f}, {{62, 59}, 2},   {{69, 68}, 2.2f},
                  {{34, 71}, 1.8f}, {{50, 42}, 2},    {{46, 50}, 1.5f}};
    for (const auto& stone : stones) {
        p.Fill(Circle(stone.at, stone.radius), WithAlpha(Color::Hex(0x5b6678), 0.35f));
    }
    p.Fill(Union(Box({50, 73}, {6.5f, 5}), Circle({50, 68}, 6.5f)), Color::Hex(0x2d3142));

    // The flag on the keep.
    p.Fill(Segment({50, 14}, {50, 32}, 0.9f), Color::Hex(0x5b6678));
    p.Fill(Polygon({{51, 14}, {63, 18}, {51, 22}}), Color::Hex(0xe84a5f));

    PaintDie(p, {77, 72}, 8);
    return p.Take();
}

}  // namespace pf::app_icon
