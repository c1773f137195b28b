/*
 * Describes shapes as functions giving a point's signed distance to an edge, and paints them with
 * soft edges into an RGBA picture. The basic shapes measure the distance themselves, and the
 * combining functions work on the numbers other shapes return. A fill turns those distances into
 * pixel coverage and mixes its colour over what earlier fills left, so the order of fills decides
 * what lies on top.
 */
#include "platform/render/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace pf::paint {
namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Projects p onto the line through a and b and clamps the position h to 0..1, so a point past an
// end measures to that end. len is the squared length; it is 0 when a equals b, and h then stays 0
// instead of dividing by it.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len = Dot(ba, ba);
    const float h = len > 0 ? std::clamp(Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).magnitude();
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return (p - centre).magnitude() - radius; };
}

Shape Ring(Vector2 centre, float radius, float thickness) {
    return [=](Vector2 p) { return std::abs((p - centre).magnitude() - radius) - thickness / 2; };
}

Shape Box(Vector2 centre, Vector2 halfSize, float radius) {
    radius = std::min({radius, halfSize.x, halfSize.y});
    return [=](Vector2 p) {
        // qx and qy measure from the box shrunk by the radius, which is taken off again at the end
        // to round the corners. With half size 10 x 5 and radius 2, a point 13 to the right of the
        // centre has qx 5 and qy -3, giving 5 + 0 - 2 = 3.
        const float qx = std::abs(p.x - centre.x) - halfSize.x + radius;
        const float qy = std::abs(p.y - centre.y) - halfSize.y + radius;
        const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape RotatedBox(Vector2 centre, Vector2 halfSize, float degrees, float radius) {
    Shape box = Box({0, 0}, halfSize, radius);
    return [=](Vector2 p) { return box(Rotate(p - centre, -degrees)); };
}

Shape Segment(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<Vector2> points) {
    auto shared = std::make_shared<const std::vector<Vector2>>(std::move(points));
    return [shared](Vector2 p) {
        const std::vector<Vector2>& v = *shared;
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, v[j], v[i]));
            // Counts the edges that a ray to the right of p crosses; an odd count means inside. A
            // level edge fails the first test, so the division never meets zero.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                inside = !inside;
            }
        }
        return inside ? -d : d;
    };
}

Shape Arc(Vector2 centre, float radius, float thickness, float fromDegrees, float toDegrees) {
    const float from = fromDegrees * kDeg2Rad, to = toDegrees * kDeg2Rad;
    const Vector2 a = centre + Vector2(std::cos(from), std::sin(from)) * radius;
    const Vector2 b = centre + Vector2(std::cos(to), std::sin(to)) * radius;
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        // atan2 answers within -180 to 180 degrees, so whole turns are added until the angle is at
        // least `from`. For an arc from 90 to 270, a point at -135 becomes 225 and lies within the
        // sweep.
        float angle = std::atan2(d.y, d.x);
        while (angle < from) angle += 2 * kPi;
        while (angle > from + 2 * kPi) angle -= 2 * kPi;
        if (angle <= to) return std::abs(d.magnitude() - radius) - thickness / 2;
        return std::min((p - a).magnitude(), (p - b).magnitude()) - thickness / 2;
    };
}

Shape Star(Vector2 centre, float outerRadius, float innerRadius, int points, float degrees) {
    std::vector<Vector2> v;
    // Outer and inner corners alternate, 180 / points degrees apart: 36 for five points.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        const float a =
            (degrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg2Rad;
        v.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(v));
}

Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vector2 p) {
        float d = 1e9f;
        for (const Shape& s : shapes) d = std::min(d, s(p));
        return d;
    };
}

Shape Subtract(Shape from, Shape cut) {
    return [=](Vector2 p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape shape, float amount) {
    return [=](Vector2 p) { return shape(p) - amount; };
}

Painter::Painter(int width, int height, float designWidth)
    : image_(width, height),
      unitsPerPixel_(designWidth / static_cast<float>(std::max(width, 1))),
      designHeight_(static_cast<float>(height) * designWidth /
                    static_cast<float>(std::max(width, 1))) {}

namespace {

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Lays colour `c` with `coverage` over the pixel.
void Blend(std::uint8_t* px, Color c, float coverage) {
    const float a = c.a * coverage;
    // Over nothing, or opaque: the colour itself, without the general mix.
    if (a >= 1 || (px[3] == 0 && a > 0)) {
        px[0] = Byte(c.r);
        px[1] = Byte(c.g);
        px[2] = Byte(c.b);
        px[3] = Byte(a);
        return;
    }
    // The stored colour is not premultiplied, hence the division by outA below. Red at 0.5 over
    // opaque black gives outA 1 and red 0.5, stored as 128.
    const float dstA = px[3] / 255.0f;
    const float outA = a + dstA * (1 - a);
    if (outA <= 0) return;
    const float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
        const float dst = px[k] / 255.0f;
        const float out = (src[k] * a + dst * dstA * (1 - a)) / outA;
        px[k] = Byte(out);
    }
    px[3] = Byte(outA);
}

constexpr int kBlock = 8;

}  // namespace

template <class ColorAt>
void Painter::Paint(const Shape& shape, ColorAt colorAt) {
    // Shapes are distance bounds (no steeper than a true distance), so one sample at a block's
    // centre tells whether the whole block lies clear of the edge, inside or outside: only
    // blocks the edge crosses are sampled pixel by pixel. The result is the same either way.
    for (int by = 0; by < image_.height; by += kBlock) {
        const int y1 = std::min(by + kBlock, image_.height);
        for (int bx = 0; bx < image_.width; bx += kBlock) {
            const int x1 = std::min(bx + kBlock, image_.width);
            const Vector2 centre{static_cast<float>(bx + x1) / 2 * unitsPerPixel_,
                                 static_cast<float>(by + y1) / 2 * unitsPerPixel_};
            // Half the block's diagonal, plus the half pixel over which coverage fades. For a full
            // block in a picture 128 pixels wide and 100 units across, that is (5.66 + 0.5) *
            // 0.78, about 4.8 units.
            const float reach =
                Vector2(static_cast<float>(x1 - bx), static_cast<float>(y1 - by)).magnitude() / 2 *
                    unitsPerPixel_ +
                0.5f * unitsPerPixel_;
            const float d = shape(centre);
            if (d > reach) continue;
            const bool inside = d < -reach;
            for (int y = by; y < y1; ++y) {
                const float v = (static_cast<float>(y) + 0.5f) * unitsPerPixel_;
                // The colour depends on the row alone, so it is asked for once per row of the
                // block, with (y + 0.5) / height.
                const Color c = colorAt(v / designHeight_);
                for (int x = bx; x < x1; ++x) {
                    float coverage = 1;
                    if (!inside) {
                        const Vector2 p{(static_cast<float>(x) + 0.5f) * unitsPerPixel_, v};
                        // An edge through the pixel's centre covers half of it; a centre a quarter
                        // pixel outside gets 0.25, and one half a pixel inside gets 1.
                        coverage = std::clamp(0.5f - shape(p) / unitsPerPixel_, 0.0f, 1.0f);
                        if (coverage <= 0) continue;
                    }
                    Blend(&image_.pixels[(static_cast<size_t>(y) * image_.width + x) * 4], c,
                          coverage);
                }
            }
        }
    }
}

void Painter::Fill(const Shape& shape, Color color) {
    Paint(shape, [color](float) { return color; });
}

// The gradient spans the whole picture, not the shape: a shape in the middle half of the height
// shows only the colours from a quarter to three quarters of the way.
void Painter::FillVertical(const Shape& shape, Color top, Color bottom) {
    Paint(shape, [=](float t) { return Color::Lerp(top, bottom, t); });
}

}  // namespace pf::paint
