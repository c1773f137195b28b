// The engine's own art: every built-in sprite drawn by code in a 100-unit design square
// (y downwards). Icons are white so that an image's colour tints them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/sprite_registry.h"

namespace pf {
namespace {

using namespace paint;  // NOLINT: this file is all painting

// Registers named sprites as painting lambdas that a SpriteRegistry can run, so this art needs no
// image files. A Shape is called with a point of the design square; Union, Subtract and Intersect
// combine Shapes, and Painter's Fill then colours the result. Fills are layered in call order, so
// shadows and bodies come before highlights. DefineBuiltinSprites hands one registry to three
// groups: plain shapes, some with slice borders; pictures in several palette colours; and icons,
// which share one painter and differ in their Shape.
constexpr Vector2 kCentre{50, 50};

// The offsets are laid out for size 40 and scaled by size / 40. At size 40 the lobes have radius
// 19 and centres 34 apart, so they overlap by 4 and leave no gap.
Shape Heart(Vector2 centre, float size) {
    const float s = size / 40;
    auto at = [&](float x, float y) { return Vector2{centre.x + x * s, centre.y + y * s}; };
    return Union({Circle(at(-17, -10), 19 * s), Circle(at(17, -10), 19 * s),
                  Polygon({at(-34, -2), at(34, -2), at(0, 36)})});
}

Shape Arrow(float degrees) {
    // Pointing right, then turned.
    Shape arrow = Union(Segment({22, 50}, {62, 50}, 8), Polygon({{52, 24}, {82, 50}, {52, 76}}));
    // Turning the sampled point back by the angle turns the arrow forward, clockwise because y
    // runs down. For 90, the point (50, 82) maps to (82, 50), the tip, so the arrow points down.
    // The captures are copies because the returned Shape outlives this call.
    return [arrow, degrees](Vector2 q) {
        const float c = std::cos(-degrees * kDeg2Rad), s = std::sin(-degrees * kDeg2Rad);
        const Vector2 d = q - kCentre;
        return arrow(kCentre + Vector2{d.x * c - d.y * s, d.x * s + d.y * c});
    };
}

Shape Speaker() {
    return Union(Box({24, 50}, {10, 12}, 2), Polygon({{22, 38}, {46, 18}, {46, 82}, {22, 62}}));
}

Shape Cross(Vector2 centre, float half, float thickness) {
    return Union(Segment(centre - Vector2{half, half}, centre + Vector2{half, half}, thickness),
                 Segment(centre + Vector2{-half, half}, centre + Vector2{half, -half}, thickness));
}

void DefineShapes(SpriteRegistry& r) {
    r.DefineDrawn(
        "white",
        [](Painter& p, const Palette&) {
            // The half-size of 60 runs from -10 to 110, past the square on each side, so the edge
            // pixels are filled completely.
            p.Fill(Box({50, 50}, {60, 60}), Color::White());
        },
        4, 4);
    // Sliced: the corners keep their size however the panel stretches.
    r.DefineDrawn("rounded_rect",
                  [](Painter& p, const Palette&) {
                      // The corner curve ends 26 units in (1 + 25), inside the slice border of 30,
                      // so stretching never bends it. A larger radius needs a larger border, as in
                      // "panel".
                      p.Fill(Box(kCentre, {49, 49}, 25), Color::White());
                  },
                  96, 96, {30, 30, 30, 30});
    r.DefineDrawn("panel",
                  [](Painter& p, const Palette& c) {
                      p.Fill(Box(kCentre, {49, 49}, 30), Color::White());
                      // The cut-out box ends at y 93 and the body at 99, which leaves a 6-unit
                      // shaded lip along the bottom. It lies within the slice border, so it keeps
                      // its thickness.
                      p.Fill(Subtract(Box(kCentre, {49, 49}, 30), Box({50, 47}, {49, 46}, 30)),
                             WithAlpha(c.iconShade, 1));
                  },
                  96, 96, {36, 36, 36, 36});
    r.DefineDrawn("rounded_outline",
                  [](Painter& p, const Palette&) {
                      p.Fill(Subtract(Box(kCentre, {49, 49}, 25), Box(kCentre, {42, 42}, 19)),
                             Color::White());
                  },
                  96, 96, {30, 30, 30, 30});
    r.DefineDrawn("circle",
                  [](Painter& p, const Palette&) { p.Fill(Circle(kCentre, 49), Color::White()); });
    r.DefineDrawn(
        "ring", [](Painter& p, const Palette&) { p.Fill(Ring(kCentre, 44, 10), Color::White()); });
    r.DefineDrawn("checkbox", [](Painter& p, const Palette&) {
        p.Fill(Box(kCentre, {46, 46}, 18), WithAlpha(Color::White(), 0.9f));
        p.Fill(Subtract(Box(kCentre, {46, 46}, 18), Box(kCentre, {39, 39}, 12)),
               Color::Hex(0x8d99ae));
    });
    // A soft round glow, for highlights and shadows.
    r.DefineDrawn("glow", [](Painter& p, const Palette&) {
        // Radii shrink from 48 to 7.5 in steps of 4.5. The centre lies under ten faint layers and
        // a point 45 units out under one, which makes the fade.
        for (int i = 0; i < 10; ++i) {
            p.Fill(Circle(kCentre, 48.0f - static_cast<float>(i) * 4.5f),
                   WithAlpha(Color::White(), 0.1f));
        }
    });
}

void DefinePictures(SpriteRegistry& r) {
    r.DefineDrawn("gem", [](Painter& p, const Palette& c) {
        const Shape body = Polygon({{30, 18}, {70, 18}, {92, 40}, {50, 90}, {8, 40}});
        p.Fill(body, c.gem);
        p.Fill(Polygon({{30, 18}, {70, 18}, {62, 40}, {38, 40}}), c.gemLight);
        p.Fill(Polygon({{38, 40}, {62, 40}, {50, 90}}), WithAlpha(c.gemLight, 0.55f));
        // The facets overlay the body; the right side gets none and keeps the plain gem colour.
        p.Fill(Polygon({{8, 40}, {38, 40}, {50, 90}}), WithAlpha(Darker(c.gem, 0.8f), 0.9f));
    });
    r.DefineDrawn("heart", [](Painter& p, const Palette& c) {
        p.Fill(Heart({50, 52}, 40), c.heart);
        p.Fill(Circle({32, 36}, 7), WithAlpha(Color::White(), 0.45f));
    });
    r.DefineDrawn("star", [](Painter& p, const Palette& c) {
        p.Fill(Star({50, 53}, 46, 20, 5), c.gold);
        p.Fill(Star({50, 53}, 30, 13, 5), WithAlpha(Color::White(), 0.25f));
    });
    r.DefineDrawn("coin", [](Painter& p, const Palette& c) {
        p.Fill(Circle(kCentre, 46), c.goldDark);
        // The face sits 2 units above the rim's centre, so the dark edge is 2 units at the top and
        // 6 at the bottom, like a thick coin.
        p.Fill(Circle({50, 48}, 42), c.gold);
        p.Fill(Ring({50, 48}, 32, 5), c.goldDark);
        p.Fill(Star({50, 48}, 20, 9, 5), WithAlpha(Color::White(), 0.8f));
    });
    r.DefineDrawn("bomb", [](Painter& p, const Palette& c) {
        p.Fill(Circle({46, 58}, 34), c.bombBody);
        p.Fill(RotatedBox({66, 28}, {9, 7}, 45, 2), c.bombBody);
        // Angles grow clockwise from the right. The fuse starts at (68, 26) on the bomb's neck and
        // ends near (86, 16), where the spark sits; move these together.
        p.Fill(Arc({80, 26}, 12, 4, 180, 300), c.wood);
        p.Fill(Star({86, 12}, 12, 5, 8), c.spark);
        p.Fill(Circle({34, 46}, 8), WithAlpha(Color::White(), 0.35f));
    });
    r.DefineDrawn("hammer", [](Painter& p, const Palette& c) {
        p.Fill(Segment({30, 84}, {62, 38}, 6), c.wood);
        // The handle rises at about 55 degrees, so a head turned by 35 meets it at a right angle.
        // It is drawn later to cover the handle's end.
        p.Fill(RotatedBox({64, 32}, {26, 12}, 35, 4), c.steel);
        p.Fill(RotatedBox({60, 26}, {22, 4}, 35, 2), WithAlpha(Color::White(), 0.4f));
    });
    r.DefineDrawn("trophy", [](Painter& p, const Palette& c) {
        p.Fill(Ring({24, 36}, 13, 7), c.goldDark);
        p.Fill(Ring({76, 36}, 13, 7), c.goldDark);
        // The cup is drawn after the two rings and hides their inner halves, leaving handles.
        p.Fill(Union(Box({50, 30}, {26, 16}, 4), Circle({50, 44}, 26)), c.gold);
        p.Fill(Box({50, 74}, {6, 10}), c.goldDark);
        p.Fill(Box({50, 88}, {22, 6}, 3), c.goldDark);
        p.Fill(Star({50, 40}, 13, 6, 5), WithAlpha(Color::White(), 0.7f));
    });
    r.DefineDrawn("gift", [](Painter& p, const Palette& c) {
        p.Fill(Box({50, 64}, {34, 26}, 4), c.giftBox);
        p.Fill(Box({50, 36}, {40, 10}, 4), Darker(c.giftBox, 0.85f));
        p.Fill(Box({50, 62}, {7, 36}), c.ribbon);
        p.Fill(Ring({38, 18}, 9, 6), c.ribbon);
        p.Fill(Ring({62, 18}, 9, 6), c.ribbon);
    });
}

void DefineIcons(SpriteRegistry& r) {
    // The painter copies its shape, since the parameter is gone once this helper returns; the
    // registry reference is used just during the call.
    auto icon = [&r](const std::string& name, Shape shape) {
        r.DefineDrawn(name, [shape](Painter& p, const Palette& c) { p.Fill(shape, c.icon); });
    };
    icon("arrow_right", Arrow(0));
    icon("arrow_down", Arrow(90));
    icon("arrow_left", Arrow(180));
    icon("arrow_up", Arrow(270));
    icon("pause", Union(Box({34, 50}, {10, 32}, 4), Box({66, 50}, {10, 32}, 4)));
    icon("play", Grow(Polygon({{30, 20}, {80, 50}, {30, 80}}), 3));
    // The door reaches y 89, one unit past the wall's bottom at 88, so the opening has no sill.
    icon("home", Subtract(Union(Grow(Polygon({{50, 12}, {90, 48}, {10, 48}}), 2),
                                Box({50, 64}, {28, 24}, 3)),
                          Box({50, 76}, {9, 13}, 3)));
    // The sweep runs from the left over the top to the bottom; the end is 450 rather than 90 to
    // keep it above the start. The arrowhead sits on the left end.
    icon("undo", Union(Arc({52, 56}, 26, 10, 180, 450), Polygon({{10, 56}, {38, 56}, {24, 34}})));
    icon("reload", Union(Arc(kCentre, 30, 10, -60, 250), Polygon({{62, 4}, {86, 28}, {56, 36}})));
    icon("check", Union(Segment({18, 52}, {40, 74}, 8), Segment({40, 74}, {82, 28}, 8)));
    icon("close", Cross(kCentre, 28, 8));
    icon("speaker", Speaker());
    icon("sound_on",
         Union({Speaker(), Arc({46, 50}, 16, 6, -50, 50), Arc({46, 50}, 30, 6, -50, 50)}));
    icon("sound_off", Union(Speaker(), Cross({72, 50}, 12, 5)));
    icon("music", Union({Circle({32, 76}, 12), Circle({72, 68}, 12), Segment({42, 76}, {42, 22}, 4),
                         Segment({82, 68}, {82, 14}, 4), Segment({42, 22}, {82, 14}, 6)}));
    icon("share", Union({Circle({72, 22}, 12), Circle({28, 50}, 12), Circle({72, 78}, 12),
                         Segment({28, 50}, {72, 22}, 4), Segment({28, 50}, {72, 78}, 4)}));
    // With y downwards, 180 to 360 is the upper half of the circle, which forms the shackle.
    icon("lock", Union(Box({50, 66}, {30, 24}, 6), Arc({50, 40}, 19, 9, 180, 360)));
    icon("bulb",
         Union({Circle({50, 40}, 26), Box({50, 70}, {13, 8}, 2), Box({50, 84}, {10, 4}, 2)}));
    icon("trash",
         Subtract(Union({Polygon({{22, 30}, {78, 30}, {72, 90}, {28, 90}}),
                         Box({50, 22}, {34, 5}, 2), Box({50, 14}, {10, 5}, 2)}),
                  Union({Box({38, 60}, {3, 20}), Box({50, 60}, {3, 20}), Box({62, 60}, {3, 20})})));
    std::vector<Shape> teeth = {Circle(kCentre, 32)};
    // Each bar crosses the centre and makes two opposite teeth, so 8 bars at 22.5-degree steps
    // cover 180 degrees and give 16 teeth.
    for (int i = 0; i < 8; ++i)
        teeth.push_back(RotatedBox(kCentre, {46, 8}, static_cast<float>(i) * 22.5f, 3));
    // The outer circle rounds off the tooth ends. The hole is cut last because the bars all pass
    // through the centre and would fill it.
    icon("gear", Subtract(Intersect(Union(teeth), Circle(kCentre, 46)), Circle(kCentre, 13)));
    std::vector<Shape> days;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Row 1, column 2 lands at (70, 74). The casts are needed because braces reject
            // narrowing a non-constant int to float.
            days.push_back(Box(
                {30 + 20 * static_cast<float>(col), 56 + 18 * static_cast<float>(row)}, {6, 5}, 1));
        }
    }
    // The day cells are cut from the page before the two binding tabs are joined on, so the tabs
    // stay whole.
    icon("calendar", Union({Subtract(Box({50, 56}, {38, 34}, 6), Union(days)),
                            Box({32, 16}, {4, 10}, 2), Box({68, 16}, {4, 10}, 2)}));
    icon("video", Union(Box({40, 50}, {30, 24}, 6), Polygon({{66, 50}, {92, 30}, {92, 70}})));
    // The window spans x 32 to 68 and the frame 16 to 84, so each 8-unit hole sits in a 16-unit
    // margin with 4 units on either side.
    icon("film",
         Subtract(Box(kCentre, {34, 44}, 4),
                  Union({Box({50, 50}, {18, 36}, 2), Box({24, 20}, {4, 4}), Box({24, 40}, {4, 4}),
                         Box({24, 60}, {4, 4}), Box({24, 80}, {4, 4}), Box({76, 20}, {4, 4}),
                         Box({76, 40}, {4, 4}), Box({76, 60}, {4, 4}), Box({76, 80}, {4, 4})})));
}

}  // namespace

// The one entry point outside the unnamed namespace. The groups share no sprite name, and a new
// sprite should keep it that way.
void DefineBuiltinSprites(SpriteRegistry& registry) {
    DefineShapes(registry);
    DefinePictures(registry);
    DefineIcons(registry);
}

}  // namespace pf
