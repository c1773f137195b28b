/*
 * Tells whether a block of a picture has one flat colour, and resizes a part of a picture with a
 * tint. PlainAreas copies the pixels and notes for each how far its colour runs to the right, so a
 * block needs one lookup a row; recent answers are kept in a ring. Resample reads the same copied
 * pixels, averaging when it shrinks and blending four neighbours otherwise.
 */
#include "platform/render/software_pictures.h"

#include <algorithm>
#include <cmath>

namespace pf {

PlainAreas::PlainAreas(const Image& image) : width(image.width), height(image.height) {
    pixels.resize(static_cast<size_t>(width) * height);
    runs.resize(pixels.size());
    for (int y = 0; y < height; ++y) {
        // Right to left, since each run builds on the one after it: a row A A B gets 2, 1, 1. The
        // cap at 65535 fits the stored type and can only understate a run.
        for (int x = width - 1; x >= 0; --x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            pixels[i] = image.At(x, y);
            const bool same = x + 1 < width && pixels[i] == pixels[i + 1];
            runs[i] = same ? static_cast<std::uint16_t>(std::min(runs[i + 1] + 1, 65535)) : 1;
        }
    }
}

// `x1` and `y1` are exclusive. A block that is empty or reaches outside the picture has no plain
// colour.
std::optional<Image::Rgba> PlainAreas::Plain(int x0, int y0, int x1, int y1) const {
    if (x0 < 0 || y0 < 0 || x1 > width || y1 > height || x0 >= x1 || y0 >= y1) return std::nullopt;
    for (const Answer& answer : answers_) {
        if (answer.x0 == x0 && answer.y0 == y0 && answer.x1 == x1 && answer.y1 == y1) {
            return answer.colour;
        }
    }
    // The oldest slot is overwritten, and a "not plain" answer is kept as well. Although const,
    // this changes the ring, so threads sharing an object must take turns.
    Answer& kept = answers_[nextAnswer_];
    nextAnswer_ = (nextAnswer_ + 1) % answers_.size();
    kept = {x0, y0, x1, y1, Scan(x0, y0, x1, y1)};
    return kept.colour;
}

std::optional<Image::Rgba> PlainAreas::Scan(int x0, int y0, int x1, int y1) const {
    const Image::Rgba first = pixels[static_cast<size_t>(y0) * width + x0];
    for (int y = y0; y < y1; ++y) {
        const size_t i = static_cast<size_t>(y) * width + x0;
        // The row's first pixel settles the whole row: its run must reach `x1` and its colour must
        // match the first row's. Bounds were checked by Plain.
        if (runs[i] < x1 - x0 || !(pixels[i] == first)) return std::nullopt;
    }
    return first;
}

Image Resample(const PlainAreas& from, int x0, int y0, int sw, int sh, int width, int height,
               Color tint) {
    Image out(width, height);
    // Colours are summed weighted by alpha, so transparent pixels lend none of theirs. Opaque red
    // and clear green at half each give red 127.5 and alpha 0.5; dividing later restores red 255
    // at alpha 128.
    auto premultiplied = [&](int x, int y, float w, float acc[4]) {
        const Image::Rgba p =
            from.pixels[static_cast<size_t>(std::clamp(y, 0, from.height - 1)) * from.width +
                        std::clamp(x, 0, from.width - 1)];
        const float a = p.a / 255.0f * w;
        acc[0] += p.r * a;
        acc[1] += p.g * a;
        acc[2] += p.b * a;
        acc[3] += a;
    };
    const float kx = static_cast<float>(sw) / static_cast<float>(width);
    const float ky = static_cast<float>(sh) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            // Shrinking on either axis uses the area average for both.
            if (kx > 1 || ky > 1) {
                // The source pixels this one covers, each weighted by how much of it is covered.
                const float fx0 = static_cast<float>(x) * kx, fx1 = fx0 + kx;
                const float fy0 = static_cast<float>(y) * ky, fy1 = fy0 + ky;
                for (int sy = static_cast<int>(fy0); static_cast<float>(sy) < fy1; ++sy) {
                    const float wy = std::min(fy1, static_cast<float>(sy + 1)) -
                                     std::max(fy0, static_cast<float>(sy));
                    // From 3 pixels to 2, `kx` is 1.5 and output pixel 1 covers 1.5 to 3: source
                    // pixel 1 weighs 0.5 and pixel 2 weighs 1.
                    for (int sx = static_cast<int>(fx0); static_cast<float>(sx) < fx1; ++sx) {
                        const float wx = std::min(fx1, static_cast<float>(sx + 1)) -
                                         std::max(fx0, static_cast<float>(sx));
                        premultiplied(x0 + std::min(sx, sw - 1), y0 + std::min(sy, sh - 1), wx * wy,
                                      acc);
                    }
                }
                const float area = kx * ky;
                for (float& v : acc) v /= area;
            } else {
                // Pixel centres are lined up. From 2 pixels to 4, output 0 falls at -0.25, so
                // floor gives -1 where a cast would give 0; both neighbours then clamp to pixel 0.
                const float fx = (static_cast<float>(x) + 0.5f) * kx - 0.5f;
                const float fy = (static_cast<float>(y) + 0.5f) * ky - 0.5f;
                const int ix = static_cast<int>(std::floor(fx)),
                          iy = static_cast<int>(std::floor(fy));
                const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                auto at = [&](int dx, int dy, float w) {
                    // Clamping to the part, not just the picture, keeps pixels beside it from
                    // bleeding into its edges.
                    premultiplied(x0 + std::clamp(ix + dx, 0, sw - 1),
                                  y0 + std::clamp(iy + dy, 0, sh - 1), w, acc);
                };
                at(0, 0, (1 - tx) * (1 - ty));
                at(1, 0, tx * (1 - ty));
                at(0, 1, (1 - tx) * ty);
                at(1, 1, tx * ty);
            }
            // Avoids dividing by a zero alpha; the pixel stays as the new picture had it.
            if (acc[3] <= 0) continue;
            // The tint's own alpha is not applied.
            const float tints[3] = {tint.r, tint.g, tint.b};
            std::uint8_t* px = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k) {
                px[k] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(acc[k] / acc[3] * tints[k], 0.0f, 255.0f)));
            }
            px[3] =
                static_cast<std::uint8_t>(std::lround(std::clamp(acc[3] * 255.0f, 0.0f, 255.0f)));
        }
    }
    return out;
}

}  // namespace pf
