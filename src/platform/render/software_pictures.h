#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/image.h"

namespace pf {

// Pictures prepared for a software renderer, which copies plain rectangles and unscaled,
// untinted pictures far faster than anything else.

// Where a picture is one plain colour: for each pixel, how many pixels from it to the right
// have its colour. A part of a sprite that is one colour (a panel's middle, a margin) is drawn
// as a filled rectangle, which costs a software renderer far less than a blended copy.
struct PlainAreas {
    int width = 0, height = 0;
    std::vector<Image::Rgba> pixels;
    std::vector<std::uint16_t> runs;

    explicit PlainAreas(const Image& image);

    // The colour of the part [x0, x1) x [y0, y1) when it has only one.
    std::optional<Image::Rgba> Plain(int x0, int y0, int x1, int y1) const;
};

// A part of a picture resampled to `width` x `height` and tinted, with premultiplied weights so
// that transparent pixels do not darken the edges: averaged over the covered area when shrinking,
// interpolated between neighbours when growing.
Image Resample(const PlainAreas& from, int x0, int y0, int sw, int sh, int width, int height,
               Color tint);

}  // namespace pf
