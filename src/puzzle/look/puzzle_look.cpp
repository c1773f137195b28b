// The puzzle's art, drawn by code (design space: 100 units across, y downwards).
#include "puzzle/look/puzzle_look.h"

#include <string>
#include <utility>

#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "puzzle/play/buttonunblock.h"
#include "puzzle/play/pop_up.h"

namespace pf::puzzle {
namespace {

using namespace paint;  // NOLINT: this file is all painting

// A block lying down: a rounded body with a lit top, a darker rim and grooves between cells.
void DefineBlock(SpriteRegistry& r, const char* name, int cells, Color body, Color light,
                 bool key) {
    // Painting happens on first use, after this call has returned, so the lambda keeps its own
    // copies of the colours and flags. Everything is measured from h, one cell's height: 50 for a
    // two-cell sprite and about 33 for a three-cell one.
    r.DefineDrawn(
        name,
        [cells, body, light, key](Painter& p, const Palette&) {
            const float w = 100, h = p.designHeight();
            const float inset = h * 0.06f;
            const Shape shape = Box({w / 2, h / 2}, {w / 2 - inset, h / 2 - inset}, h * 0.18f);
            // The shadow is painted first because the body must cover all of it except the margin
            // of h * 0.02 around the edge.
            p.Fill(Grow(shape, h * 0.02f), WithAlpha(Color::Black(), 0.35f));
            p.FillVertical(shape, light, body);
            // The box cut away has the same top edge as the body but ends h * 0.1 higher, so what
            // is left is a darker strip along the bottom. With h = 50 the body ends at 47 and the
            // cut at 42, which gives a strip 5 units thick.
            p.Fill(Subtract(shape, Box({w / 2, h / 2 - h * 0.05f},
                                       {w / 2 - inset, h / 2 - inset - h * 0.05f}, h * 0.18f)),
                   Darker(body, 0.7f));
            // Starts at 1 so that no groove falls on the left edge: two cells get one at x = 50,
            // three cells at about 33 and 67. The key block gets none, as its mark is drawn across
            // the middle.
            for (int i = 1; i < cells && !key; ++i) {
                const float x = w * static_cast<float>(i) / static_cast<float>(cells);
                p.Fill(Segment({x, h * 0.28f}, {x, h * 0.72f}, h * 0.025f), Darker(body, 0.8f));
            }
        },
        cells * kSpriteCellPixels, kSpriteCellPixels);
}

// All margins are fractions of the height, so the square and the wide button, both 160 pixels
// high, get rims and corners of the same pixel size.
void DefineButton(SpriteRegistry& r, const char* name, int width, int height, Color top,
                  Color bottom) {
    r.DefineDrawn(
        name,
        [top, bottom](Painter& p, const Palette&) {
            const float w = 100, h = p.designHeight();
            const float radius = h * 0.28f;
            const Shape body = Box({w / 2, h / 2}, {w / 2 - h * 0.02f, h / 2 - h * 0.02f}, radius);
            p.Fill(body, Darker(bottom, 0.6f));
            // The face sits slightly above the centre of the dark body, which leaves a thicker lip
            // below than above. On the square button, with h = 100, the body runs from 2 to 98 and
            // the face from 6 to 88: 4 units show at the top, 10 at the bottom.
            p.FillVertical(Box({w / 2, h / 2 - h * 0.03f}, {w / 2 - h * 0.06f, h / 2 - h * 0.09f},
                               radius * 0.85f),
                           top, bottom);
        },
        width, height);
}

}  // namespace

void RegisterPuzzleLook(Engine& engine) {
    SpriteRegistry& r = engine.GetSystem<SpriteRegistry>();
    // From the defaults, so the look does not depend on the scene that ran before.
    Palette palette;
    palette.background = look::kBackground;
    palette.panel = look::kPanel;
    palette.text = look::kText;
    palette.textDim = look::kTextDim;
    // The painters below ignore the palette they are handed and use look's colours or their own
    // literals, so a palette change does not recolour the puzzle's sprites.
    r.SetPalette(palette);

    DefineBlock(r, sprites::kPlayer, 2, Color::Hex(0xd93b30), Color::Hex(0xff8a70), true);
    DefineBlock(r, sprites::kHori2, 2, Color::Hex(0xc98b45), Color::Hex(0xf2c883), false);
    DefineBlock(r, sprites::kHori3, 3, Color::Hex(0xb5773a), Color::Hex(0xe8b673), false);
    DefineBlock(r, sprites::kVert2, 2, Color::Hex(0x3b86b8), Color::Hex(0x8cc8ea), false);
    DefineBlock(r, sprites::kVert3, 3, Color::Hex(0x2f6f9e), Color::Hex(0x78b5dd), false);

    // The key block's way out, drawn over its body by a sprite of its own so that it can give
    // way to the hint arrow.
    r.DefineDrawn(
        sprites::kPlayerMark,
        [](Painter& p, const Palette&) {
            const float w = 100, h = p.designHeight(), y = h / 2;
            // Drawn on a canvas of the key block's own size, two cells by one, so the mark lines
            // up with the body when both objects share position and scale. The shaft runs on into
            // the head, from 0.56 to 0.6 of the width, so no seam shows.
            p.Fill(Union(Segment({w * 0.28f, y}, {w * 0.6f, y}, h * 0.08f),
                         Polygon({{w * 0.56f, y - h * 0.22f},
                                  {w * 0.74f, y},
                                  {w * 0.56f, y + h * 0.22f}})),
                   WithAlpha(Color::White(), 0.9f));
        },
        2 * kSpriteCellPixels, kSpriteCellPixels);

    // Where the hinted move puts its block: a see-through body with a bright rim.
    r.DefineDrawn(
        sprites::kHint,
        [](Painter& p, const Palette&) {
            const float w = 100, h = p.designHeight();
            // With h = 50 the fixed inset of 3 equals DefineBlock's h * 0.06, and the corner
            // factor is the same, so the outline matches a two-cell block exactly.
            const Shape body = Box({w / 2, h / 2}, {w / 2 - 3, h / 2 - 3}, h * 0.18f);
            p.Fill(body, WithAlpha(look::kAccent, 0.28f));
            // Growing by a negative amount shrinks the shape; taking that from the body leaves a
            // rim 2.5 units wide.
            p.Fill(Subtract(body, Grow(body, -2.5f)), WithAlpha(look::kAccent, 0.95f));
        },
        2 * kSpriteCellPixels, kSpriteCellPixels);

    // Points right; its object is turned to the way the block must go.
    r.DefineDrawn(
        sprites::kArrow,
        [](Painter& p, const Palette&) {
            const Shape arrow =
                Union(Segment({18, 50}, {58, 50}, 9), Polygon({{50, 22}, {86, 50}, {50, 78}}));
            // The dark outline goes down before the arrow; in the other order it would cover it.
            p.Fill(Grow(arrow, 4), WithAlpha(Color::Black(), 0.55f));
            p.Fill(arrow, look::kAccent);
        },
        kSpriteCellPixels, kSpriteCellPixels);

    // The frame around the 6 x 6 cells with the exit gap at the right end of row 2.
    r.DefineDrawn(
        sprites::kBoard,
        [](Painter& p, const Palette&) {
            // Lengths are given in pixels of the 640-pixel sprite and turned into design units:
            // two borders of 20 and six cells of 100 make up the 640. A border is 3.125 units and
            // a cell 15.625.
            const float border = 100.0f * 20 / 640;
            const float cell = 100.0f * 100 / 640;
            const Shape outer = Box({50, 50}, {50, 50}, 4);
            const Shape inner = Box({50, 50}, {50 - border, 50 - border}, 1.5f);
            // Rows count from 0 at the top, so the gap starts two cells below the border, at
            // 34.375 units.
            const float exitTop = border + 2 * cell;
            // Twice as wide as the border and centred on it, from about 95.3 to 101.6, so the cut
            // overlaps both the inside and the outer edge and leaves no sliver of frame across the
            // gap.
            const Shape exit =
                Box({100 - border / 2, exitTop + cell / 2}, {border, cell / 2 - 0.6f});
            p.FillVertical(Subtract(outer, Union(inner, exit)), Color::Hex(0x6b4a2f),
                           Color::Hex(0x4a321f));
            p.Fill(inner, Color::Hex(0x2a2219));
            for (int row = 0; row < 6; ++row) {
                for (int col = 0; col < 6; ++col) {
                    const Vector2 centre{border + cell * (static_cast<float>(col) + 0.5f),
                                         border + cell * (static_cast<float>(row) + 0.5f)};
                    p.Fill(Box(centre, {cell / 2 - 0.9f, cell / 2 - 0.9f}, 1.2f),
                           Color::Hex(0x3a2f23));
                }
            }
            // Only half as wide as the cut, so the tint fills the gap from 96.875 to 100 without
            // spilling onto the floor.
            p.Fill(Box({100 - border / 2, exitTop + cell / 2}, {border / 2, cell / 2 - 0.6f}),
                   WithAlpha(look::kAccent, 0.35f));
        },
        640, 640);

    // AddPuzzleButton's natural sizes, 1.6 and 5.6 units, follow from these pixel sizes; change
    // them together.
    DefineButton(r, sprites::kButton, 160, 160, Color::Hex(0x4d9df5), Color::Hex(0x2f6fc4));
    // The pressed gradient starts at the colour where the normal one ends, so the button darkens
    // without changing hue abruptly.
    DefineButton(r, sprites::kButtonHover, 160, 160, Color::Hex(0x2f6fc4), Color::Hex(0x23549a));
    DefineButton(r, sprites::kWideButton, 560, 160, Color::Hex(0x4d9df5), Color::Hex(0x2f6fc4));
    DefineButton(r, sprites::kWideButtonHover, 560, 160, Color::Hex(0x2f6fc4),
                 Color::Hex(0x23549a));

    // One flat colour, so a few pixels are enough however far AddPuzzlePopUp stretches it.
    r.DefineDrawn(
        sprites::kBackdrop,
        [](Painter& p, const Palette&) {
            p.Fill(Box({50, 50}, {50, 50}), look::kMask);
        },
        16, 16);
}

GameObject* AddPuzzleButton(Engine& engine, const std::string& name, Vector3 position, float width,
                            bool wide, const std::string& icon) {
    // The button sprites are 160 pixels high at 100 pixels to a unit.
    const Vector2 natural = wide ? Vector2{5.6f, 1.6f} : Vector2{1.6f, 1.6f};
    // One factor for both axes keeps the proportions: a wide button of width 2.8 gets scale 0.5
    // and is 0.8 high.
    const float scale = width / natural.x;
    GameObject* button = engine.CreateObject(name);
    button->transform()->SetPosition(position);
    button->transform()->SetLocalScale({scale, scale, 1});
    auto* renderer = button->AddComponent<SpriteRenderer>();
    renderer->sprite = wide ? sprites::kWideButton : sprites::kButton;
    renderer->sortingOrder = 10;
    // The size before scaling, like the sprite's; the object's scale brings both down together.
    button->AddComponent<BoxCollider2D>()->size = natural;
    button->AddComponent<Buttonunblock>()->Hoverimg =
        wide ? sprites::kWideButtonHover : sprites::kButtonHover;
    if (!icon.empty()) {
        GameObject* art = engine.CreateObject("Icon", button->transform());
        auto* iconRenderer = art->AddComponent<SpriteRenderer>();
        iconRenderer->sprite = icon;
        // Both sides come from the height, so the icon stays square on a wide button. It is 0.96
        // units before the scale it inherits from the button.
        iconRenderer->size = {natural.y * 0.6f, natural.y * 0.6f};
        iconRenderer->sortingOrder = 11;
    }
    return button;
}

GameObject* AddPuzzlePopUp(Engine& engine, Transform* canvas, const std::string& name, Vector2 size,
                           Vector2 position) {
    GameObject* backdrop = engine.CreateObject(name + "Backdrop");
    // The backdrop stays active and is hidden by its position, unlike the panel, which is switched
    // off.
    backdrop->transform()->SetPosition(PopUp::kHiddenBackdrop);
    auto* shade = backdrop->AddComponent<SpriteRenderer>();
    shade->sprite = sprites::kBackdrop;
    // Over the board and its buttons on a screen of any shape.
    shade->size = {100, 100};
    // Above the buttons at 10 and their icons at 11, so the shade covers them.
    shade->sortingOrder = 50;

    GameObject* panel =
        ui::AddPanel(canvas, name, ui::Layout::Centre(size, position), look::kPanel);
    // Switched off before PopUp is added, so the component joins an inactive object and has its
    // backdrop before the panel is first shown.
    panel->SetActive(false);
    panel->AddComponent<PopUp>()->TransBG = backdrop;
    return panel;
}

GameObject* AddPopUpButton(Transform* parent, const std::string& name, const std::string& label,
                           Vector2 position, std::function<void()> onClick) {
    // 700 x 200 has the same 3.5 to 1 ratio as the 560 x 160 sprite, so stretching it as a simple
    // image does not distort it. Another size here needs the same ratio.
    ui::Button* button =
        ui::AddButton(parent, name, ui::Layout::Centre({700, 200}, position), label,
                      std::move(onClick), Color::White(), sprites::kWideButton);
    // The button sprite keeps its own proportions; slicing would flatten its rounded ends.
    if (auto* image = button->gameObject()->GetComponent<ui::Image>())
        image->type = ui::Image::Type::Simple;
    return button->gameObject();
}

}  // namespace pf::puzzle
