#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/image.h"

namespace pf::paint {

// A shape as a signed distance: negative inside, positive outside, in design units. Design space
// has x to the right and y downwards, like the picture's rows. A shape of one's own must not
// change faster than a true distance (the shapes and combinators below keep to that), since the
// painter judges a whole block of pixels by the distance at its centre.
using Shape = std::function<float(Vector2)>;

Shape Circle(Vector2 centre, float radius);
Shape Ring(Vector2 centre, float radius, float thickness);
// A box by its centre and half size, its corners rounded by `radius`.
Shape Box(Vector2 centre, Vector2 halfSize, float radius = 0);
Shape RotatedBox(Vector2 centre, Vector2 halfSize, float degrees, float radius = 0);
// A capsule: the segment from a to b widened by `radius`.
Shape Segment(Vector2 a, Vector2 b, float radius);
// A simple polygon (either winding).
Shape Polygon(std::vector<Vector2> points);
// A piece of ring from `fromDegrees` to `toDegrees`, clockwise on the picture from the +x axis.
Shape Arc(Vector2 centre, float radius, float thickness, float fromDegrees, float toDegrees);
Shape Star(Vector2 centre, float outerRadius, float innerRadius, int points, float degrees = -90);
Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// The shape grown (or shrunk, for a negative amount) by `amount`.
Shape Grow(Shape shape, float amount);

// The colour at opacity `a`.
constexpr Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
// The colour dimmed to `f` of its brightness, its opacity kept.
constexpr Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Paints anti-aliased shapes into an RGBA picture, layer over layer.
class Painter {
public:
    // `designWidth` design units span the picture's width; the height follows the aspect.
    Painter(int width, int height, float designWidth = 100);

    void Fill(const Shape& shape, Color color);
    // Colour runs from `top` at the shape's top of the picture to `bottom` at its bottom.
    void FillVertical(const Shape& shape, Color top, Color bottom);
    float designHeight() const { return designHeight_; }
    Image Take() { return std::move(image_); }

private:
    template <class ColorAt>
    void Paint(const Shape& shape, ColorAt colorAt);

    Image image_;
    float unitsPerPixel_;
    float designHeight_;
};

}  // namespace pf::paint
