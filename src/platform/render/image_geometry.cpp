#include "platform/render/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace pf {
namespace {

void Add(ImageGeometry& g, Source source, Rect dest) {
    g.quads[static_cast<size_t>(g.quadCount++)] = {source, dest};
}

// A pie from the origin's edge, turning clockwise or not, traced on the rectangle's edge with its
// corners as the fan's turning points.
void RadialFill(ImageGeometry& g, const ImageShape& shape, const Rect& r) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(shape.fillOrigin, 0, 3)];
    const float sweep = 360 * shape.fillAmount * (shape.fillClockwise ? -1.0f : 1.0f);
    const Vector2 c = r.center();
    const float hw = r.width / 2, hh = r.height / 2;
    // At most the two ends and the four corners: a sweep short of a full turn meets each corner
    // once.
    std::array<float, 6> angles{start, start + sweep};
    size_t count = 2;
    const float corner = std::atan2(hh, hw) * kRad2Deg;
    for (float k : {corner, 180 - corner, 180 + corner, 360 - corner}) {
        for (int turn = -2; turn <= 2; ++turn) {
            const float a = k + 360.0f * static_cast<float>(turn);
            const float along = (a - start) / sweep;
            if (along > 0 && along < 1 && count < angles.size()) angles[count++] = a;
        }
    }
    std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    for (size_t i = 0; i < count; ++i) {
        const float dx = std::cos(angles[i] * kDeg2Rad), dy = std::sin(angles[i] * kDeg2Rad);
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        g.rim[static_cast<size_t>(g.rimCount++)] = {c.x + dx * t, c.y + dy * t};
    }
}

void Filled(ImageGeometry& g, const ImageShape& shape, const Rect& r, float tw, float th) {
    const float amount = shape.fillAmount;
    if (amount <= 0) return;
    if (shape.fillMethod == ui::Image::FillMethod::Horizontal) {
        const bool fromRight = shape.fillOrigin == ui::Image::kOriginRight;
        const float w = r.width * amount, sw = tw * amount;
        Add(g, {fromRight ? tw - sw : 0, 0, sw, th},
            {fromRight ? r.x + r.width - w : r.x, r.y, w, r.height});
        return;
    }
    if (shape.fillMethod == ui::Image::FillMethod::Vertical) {
        const bool fromTop = shape.fillOrigin == ui::Image::kOriginTop;
        const float h = r.height * amount, sh = th * amount;
        // The texture's rows run downwards, the screen's upwards.
        Add(g, {0, fromTop ? 0 : th - sh, tw, sh},
            {r.x, fromTop ? r.y + r.height - h : r.y, r.width, h});
        return;
    }
    if (amount >= 1) {
        Add(g, {0, 0, tw, th}, r);
        return;
    }
    RadialFill(g, shape, r);
}

// Nine parts: the corners keep their size in canvas units (100 sprite pixels per unit at the
// reference), the edges stretch one way and the middle both; borders that do not fit shrink in
// proportion.
void Sliced(ImageGeometry& g, const ImageSprite& sprite, const Rect& r, float canvasScale) {
    const SpriteBorder& b = sprite.border;
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const float unit = canvasScale * 100 / ppu;
    const float tw = sprite.width, th = sprite.height;
    float left = static_cast<float>(b.left) * unit, right = static_cast<float>(b.right) * unit;
    float bottom = static_cast<float>(b.bottom) * unit, top = static_cast<float>(b.top) * unit;
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {0, static_cast<float>(b.left), tw - static_cast<float>(b.right), tw};
    // Rows of the texture from its top: the screen's top slice is the texture's first.
    const float vs[4] = {th, th - static_cast<float>(b.bottom), static_cast<float>(b.top), 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Source src{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            if (src.width <= 0 || src.height <= 0) continue;
            Add(g, src, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]});
        }
    }
}

}  // namespace

ImageGeometry LayOutImage(const ImageShape& shape, const ImageSprite& sprite, const Rect& rect,
                          Vector2 pivot, float canvasScale) {
    ImageGeometry g;
    const float tw = sprite.width, th = sprite.height;
    if (shape.type == ui::Image::Type::Filled) {
        Filled(g, shape, rect, tw, th);
        return g;
    }
    if (shape.type == ui::Image::Type::Sliced && sprite.hasTexture && !sprite.border.empty()) {
        Sliced(g, sprite, rect, canvasScale);
        return g;
    }
    Rect dest = rect;
    if (shape.preserveAspect && sprite.hasTexture && rect.width > 0 && rect.height > 0) {
        const float k = std::min(rect.width / tw, rect.height / th);
        const float w = tw * k, h = th * k;
        dest = {rect.x + (rect.width - w) * pivot.x, rect.y + (rect.height - h) * pivot.y, w, h};
    }
    Add(g, {0, 0, tw, th}, dest);
    return g;
}

}  // namespace pf
