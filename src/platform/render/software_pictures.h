#pragma once

#include <array>
#include <cstddef>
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

    // The colour of the part [x0, x1) x [y0, y1) when it has only one. The last answers are
    // kept: a frame asks again for the parts the frame before asked for, and an answer costs a
    // pass down the part's rows. So one PlainAreas serves one thread (a renderer's).
    std::optional<Image::Rgba> Plain(int x0, int y0, int x1, int y1) const;

private:
    struct Answer {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // none until asked: an empty part is not kept
        std::optional<Image::Rgba> colour;
    };
    std::optional<Image::Rgba> Scan(int x0, int y0, int x1, int y1) const;
    mutable std::array<Answer, 16> answers_{};
    mutable size_t nextAnswer_ = 0;
};

// A part of a picture resampled to `width` x `height` and tinted, with premultiplied weights so
// that transparent pixels do not darken the edges: averaged over the covered area when shrinking,
// interpolated between neighbours when growing.
Image Resample(const PlainAreas& from, int x0, int y0, int sw, int sh, int width, int height,
               Color tint);

}  // namespace pf
