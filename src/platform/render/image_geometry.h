#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/render/sprite_registry.h"
#include "platform/ui/image.h"

namespace pf {

// A part of a texture, in its pixels (y downwards, from the texture's top row).
struct Source {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Source&) const = default;
};

// One rectangle to draw: a part of the texture over a rectangle in screen pixels (origin
// bottom-left), before the element's turn is applied.
struct Quad {
    Source source;
    Rect dest;
};

// Where an interface image's pixels go, worked out without drawing: quads (simple, preserved
// aspect, sliced, filled horizontally or vertically) or, for a radial fill, a fan of triangles
// from the rectangle's centre through points on its edge whose texture coordinates follow their
// positions over the whole texture. Fixed capacity, so a frame makes no allocation for it.
struct ImageGeometry {
    std::array<Quad, 9> quads{};
    int quadCount = 0;
    std::array<Vector2, 8> rim{};  // the fan's edge, in order; empty unless a radial fill
    int rimCount = 0;

    bool empty() const { return quadCount == 0 && rimCount < 2; }
};

// What an image shows, in the interface kit's terms.
struct ImageShape {
    ui::Image::Type type = ui::Image::Type::Simple;
    ui::Image::FillMethod fillMethod = ui::Image::FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float fillAmount = 1;
};

// The sprite behind the image: its texture's size in pixels, and for a sliced image its
// borders and pixels per unit. A plain colour without a sprite is a 1 x 1 texture.
struct ImageSprite {
    float width = 1, height = 1;
    bool hasTexture = false;
    SpriteBorder border;
    float pixelsPerUnit = 100;
};

// The geometry of an image laid out at `rect` (screen pixels) with its pivot (0..1) and the
// canvas scale (screen pixels per canvas unit, which keeps a sliced image's borders their size).
ImageGeometry LayOutImage(const ImageShape& shape, const ImageSprite& sprite, const Rect& rect,
                          Vector2 pivot, float canvasScale);

}  // namespace pf
