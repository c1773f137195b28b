// The merge game's art, drawn by code in a 100-unit design square (y downwards).
#include "merge/look/merge_look.h"

#include <cmath>
#include <string>

#include "merge/board/dice.h"
#include "merge/look/dice_pips.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_registry.h"

namespace pf::merge {
namespace look {

// The value is one-based and the table zero-based: 7 reads kColors[6], violet.
Color DiceColor(int value) {
    static constexpr Color kColors[] = {
        Color::Hex(0xfdfbf6),  // 1: ivory
        Color::Hex(0x8fd3ff),  // 2: sky
        Color::Hex(0x8ee08a),  // 3: leaf
        Color::Hex(0xffd166),  // 4: sun
        Color::Hex(0xff9f5a),  // 5: orange
        Color::Hex(0xff6b8b),  // 6: rose
        Color::Hex(0xb58cff),  // 7: violet
    };
    // Has to come before the lookup: value 0 would index -1 and value 8 would run past the last
    // entry.
    if (value < 1 || value > 7) return Color::Hex(0x9aa5b5);
    return kColors[value - 1];
}

}  // namespace look

namespace {

using namespace paint;  // NOLINT: this file is all painting

constexpr Vector2 kCentre{50, 50};

// A value graphic: the coloured face of a die with its pips; seven is a ring of six around one.
void PaintFace(Painter& p, int value) {
    // Layers are painted in call order: shaded body, translucent highlight, then the pips, so the
    // highlight never dulls a pip.
    const Color body = look::DiceColor(value);
    // White pips would vanish on the ivory face of a one, so that face gets a dark pip.
    const Color pip = value == 1 ? Color::Hex(0x2d3142) : Color::White();
    p.FillVertical(Box(kCentre, {42, 42}, 15), body, Darker(body, 0.82f));
    p.Fill(Box({50, 45}, {36, 32}, 11), WithAlpha(Color::White(), 0.22f));
    // DicePips has no layout for seven and would return no points, so this face is painted here
    // and returns early.
    if (value == 7) {
        p.Fill(Circle(kCentre, 8), pip);
        for (int i = 0; i < 6; ++i) {
            // Starting at -90 degrees puts the first pip at the top, {50, 26}, since y grows
            // downwards. The 60 degree steps leave neighbouring centres 24 units apart, so pips of
            // radius 6.5 keep a gap of 11.
            const float a = (static_cast<float>(i) * 60.0f - 90.0f) * kDeg2Rad;
            p.Fill(Circle({50 + 24 * std::cos(a), 50 + 24 * std::sin(a)}, 6.5f), pip);
        }
        return;
    }
    // The inset of 29 places the outer pips at 29 and 71. The single pip of a one is larger,
    // radius 11 instead of 8.
    for (Vector2 at : look::DicePips(value, 29)) {
        // The shadow goes first and 1.5 units lower, so the pip covers all but a thin crescent
        // beneath it.
        p.Fill(Circle(at + Vector2{0, 1.5f}, value == 1 ? 11 : 8), WithAlpha(Color::Black(), 0.2f));
        p.Fill(Circle(at, value == 1 ? 11 : 8), pip);
    }
}

// The round body and its tilted neck form one shape, so a single fill colours both. The fuse,
// spark and shine are added by the "f8" painter.
Shape Bomb() {
    return Union(Circle({46, 58}, 34), RotatedBox({66, 28}, {9, 7}, 45, 2));
}

void DefineBoard(SpriteRegistry& r) {
    r.DefineDrawn(sprites::kTile, [](Painter& p, const Palette&) {
        // The darker edge is painted first and centred two units lower, so it shows as a rim below
        // the tile's face.
        p.Fill(Box({50, 52}, {46, 46}, 14), look::kTileEdge);
        p.Fill(Box(kCentre, {46, 45}, 14), look::kTile);
        p.Fill(Box({50, 46}, {40, 36}, 11), WithAlpha(Color::White(), 0.06f));
    });
    r.DefineDrawn(sprites::kBoard,
                  [](Painter& p, const Palette&) {
                      p.Fill(Box(kCentre, {49, 49}, 20), look::kBoard);
                  },
                  96, 96, {32, 32, 32, 32});
    r.DefineDrawn(sprites::kDiceBase, [](Painter& p, const Palette&) {
        p.Fill(Box(kCentre, {44, 44}, 16), WithAlpha(Color::White(), 0.9f));
    });
    r.DefineDrawn(sprites::kDiceShadow, [](Painter& p, const Palette&) {
        p.Fill(Box({50, 56}, {42, 40}, 16), WithAlpha(Color::Black(), 0.3f));
    });
    // Names come from GraphicForValue, as they do in RegisterMergeTemplates, so each value
    // template finds the sprite of the same name.
    for (int value = 1; value <= 7; ++value) {
        r.DefineDrawn(GraphicForValue(value).name,
                      [value](Painter& p, const Palette&) { PaintFace(p, value); });
    }
}

void DefineEffects(SpriteRegistry& r) {
    // The bomb icon made by a merge of sevens.
    r.DefineDrawn("f8", [](Painter& p, const Palette& c) {
        // A faint halo behind the bomb; it must stay the first fill or it would tint the body.
        p.Fill(Circle({50, 52}, 47), WithAlpha(look::kAccent, 0.25f));
        p.Fill(Bomb(), c.bombBody);
        p.Fill(Arc({80, 26}, 12, 4, 180, 300), c.wood);
        p.Fill(Star({86, 12}, 12, 5, 8), c.spark);
        p.Fill(Circle({34, 46}, 8), WithAlpha(Color::White(), 0.35f));
    });
    // The hammer's hit on a die.
    r.DefineDrawn("effe", [](Painter& p, const Palette&) {
        p.Fill(Star(kCentre, 48, 22, 8), WithAlpha(look::kAccent, 0.85f));
        // Eight points stand 45 degrees apart. The angle -67.5 is half such a step, 22.5 degrees,
        // away from straight up at -90.
        p.Fill(Star(kCentre, 30, 14, 8, -67.5f), WithAlpha(Color::White(), 0.9f));
    });
    r.DefineDrawn(sprites::kParticle, [](Painter& p, const Palette&) {
        for (int i = 0; i < 6; ++i) {
            // Centres 30 units from the middle and 60 degrees apart are also 30 from each other,
            // so circles of radius 10 don't overlap and their translucent white stays even.
            const float a = static_cast<float>(i) * 60.0f * kDeg2Rad;
            p.Fill(Circle({50 + 30 * std::cos(a), 50 + 30 * std::sin(a)}, 10),
                   WithAlpha(Color::White(), 0.7f));
        }
        p.Fill(Circle(kCentre, 14), WithAlpha(Color::White(), 0.5f));
    });
    r.DefineDrawn(sprites::kExplosion, [](Painter& p, const Palette& c) {
        p.Fill(Star(kCentre, 49, 26, 12), c.spark);
        // Twelve points stand 30 degrees apart, and -75 is half a step from straight up. The
        // smaller gold star covers the middle of the spark-coloured one.
        p.Fill(Star(kCentre, 34, 18, 12, -75), look::kGold);
        p.Fill(Circle(kCentre, 14), WithAlpha(Color::White(), 0.9f));
    });
    r.DefineDrawn(sprites::kWave,
                  [](Painter& p, const Palette&) { p.Fill(Ring(kCentre, 44, 8), Color::White()); });
}

void DefineHud(SpriteRegistry& r) {
    // White icons: the image colour tints them.
    r.DefineDrawn(sprites::kSwitch, [](Painter& p, const Palette&) {
        // Each arc spans 140 degrees, which leaves 40 degree gaps at the right and left for the
        // arrowheads. The second arrowhead is the first turned half round the centre: {82, 38}
        // becomes {18, 62}. Move one and the other has to follow.
        p.Fill(Arc(kCentre, 32, 9, 200, 340), Color::White());
        p.Fill(Arc(kCentre, 32, 9, 20, 160), Color::White());
        p.Fill(Polygon({{82, 38}, {90, 62}, {68, 58}}), Color::White());
        p.Fill(Polygon({{18, 62}, {10, 38}, {32, 42}}), Color::White());
    });
    r.DefineDrawn(sprites::kTrash, [](Painter& p, const Palette&) {
        p.Fill(Box({50, 24}, {30, 5}, 3), Color::White());
        p.Fill(Box({50, 16}, {10, 5}, 3), Color::White());
        p.Fill(Polygon({{24, 32}, {76, 32}, {70, 88}, {30, 88}}), Color::White());
        // The grooves are translucent black rather than white, so they stay darker than the bin
        // under whatever tint the image has. They end at y 78, inside the body that ends at 88.
        for (float x : {40.0f, 50.0f, 60.0f}) {
            p.Fill(Segment({x, 42}, {x, 78}, 2.5f), WithAlpha(Color::Black(), 0.25f));
        }
    });
    r.DefineDrawn(sprites::kHammer, [](Painter& p, const Palette&) {
        p.Fill(Segment({30, 84}, {62, 38}, 6), Color::White());
        p.Fill(RotatedBox({64, 32}, {26, 12}, 35, 4), Color::White());
    });
    r.DefineDrawn(sprites::kCup, [](Painter& p, const Palette&) {
        // The bowl's circle reaches left to x 24, the centre of this ring, and right to 76, the
        // centre of the other. It covers the inner halves, and the outer halves remain as handles.
        p.Fill(Ring({24, 36}, 13, 7), Color::White());
        p.Fill(Ring({76, 36}, 13, 7), Color::White());
        p.Fill(Union(Box({50, 30}, {26, 16}, 4), Circle({50, 44}, 26)), Color::White());
        p.Fill(Box({50, 74}, {6, 10}), Color::White());
        p.Fill(Box({50, 88}, {22, 6}, 3), Color::White());
    });
    r.DefineDrawn(sprites::kPause, [](Painter& p, const Palette&) {
        p.Fill(Box({36, 50}, {9, 30}, 4), Color::White());
        p.Fill(Box({64, 50}, {9, 30}, 4), Color::White());
    });
    r.DefineDrawn(sprites::kSkillButton, [](Painter& p, const Palette&) {
        // Unlike the white icons, this one carries its own colours, so a tint other than white
        // would shift them.
        p.Fill(Circle(kCentre, 48), WithAlpha(look::kPanelDark, 0.9f));
        p.Fill(Ring(kCentre, 46, 5), look::kAccent);
    });
    // Two dice leaning on each other.
    r.DefineDrawn(sprites::kLogo, [](Painter& p, const Palette&) {
        // Both bodies are painted before any pips, so the second die can't hide pips of the first.
        // Each group of pips is centred on its die, {36, 56} and {64, 46}; move them together.
        p.Fill(RotatedBox({36, 56}, {24, 24}, -12, 9), look::DiceColor(5));
        p.Fill(RotatedBox({64, 46}, {24, 24}, 10, 9), look::DiceColor(2));
        for (Vector2 at : {Vector2{28, 48}, Vector2{44, 64}, Vector2{36, 56}}) {
            p.Fill(Circle(at, 4.5f), Color::White());
        }
        for (Vector2 at : {Vector2{56, 38}, Vector2{72, 54}})
            p.Fill(Circle(at, 4.5f), Color::White());
    });
}

}  // namespace

void RegisterMergeLook(Engine& engine) {
    SpriteRegistry& registry = engine.GetSystem<SpriteRegistry>();
    // Fields not assigned below keep the defaults of Palette. Among them are bombBody, wood and
    // spark, which the bomb and explosion painters read.
    Palette palette;
    palette.background = look::kBackground;
    palette.panel = look::kPanel;
    palette.panelLight = look::kPanelLight;
    palette.text = look::kText;
    palette.textDim = look::kTextDim;
    palette.button = look::kButton;
    palette.buttonAlt = look::kButtonAlt;
    palette.danger = look::kDanger;
    palette.gold = look::kGold;
    palette.goldDark = look::kGoldDark;
    // The palette is set before the sprites are defined, so their painters get the game's colours
    // whenever they first run.
    registry.SetPalette(palette);
    DefineBoard(registry);
    DefineEffects(registry);
    DefineHud(registry);
}

}  // namespace pf::merge
