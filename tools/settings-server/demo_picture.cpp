/*
 * Paints a whole picture from nothing but an id and a size. The hash of the full id picks the hue
 * and the shape, while the last part of the id supplies the letters. DrawDemoPicture works from
 * back to front: gradient and shape in one pass over the pixels, then the initial, then on clearly
 * oblong pictures the band, its rims and the name. The order matters because later steps cover
 * earlier ones. Text goes through a table of block letters and ends as small filled rectangles
 * clipped to the image.
 */
#include "settings-server/demo_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace pf::settings_server {

namespace {

// Block letters, 5 columns by 7 rows; '#' is ink.
struct Glyph {
    // Upper case letter or digit; the lookup compares exactly, so lower case finds nothing.
    char letter;
    std::array<const char*, 7> rows;
};

// Must match the strings in kGlyphs: DrawText indexes every row from 0 to kGlyphColumns - 1
// without looking for the string's end.
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;

constexpr std::array<Glyph, 36> kGlyphs = {{
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
}};

// Answers null for a character without a glyph, which DrawText turns into a blank cell.
// DemoPictureName keeps only A to Z and 0 to 9, and the table has all 36.
const Glyph* GlyphOf(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) return &glyph;
    }
    return nullptr;
}

struct Colour {
    float r = 0, g = 0, b = 0;
};

// Linear blend: t = 0 gives a, t = 1 gives b. Nothing is clamped here, so t outside that range
// overshoots.
Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Hue in degrees, saturation and value from 0 to 1.
Colour FromHsv(float hue, float saturation, float value) {
    // Callers add 40 to a hue of up to 359, so 399 must wrap to 39 before the sector is chosen.
    hue = std::fmod(hue, 360.0f);
    const float chroma = value * saturation;
    const float h = hue / 60.0f;
    // The middle channel rises and falls within each pair of 60 degree sectors. For hue 90,
    // saturation 0.55 and value 0.95, chroma is 0.5225, h is 1.5 and x is half the chroma,
    // 0.26125; case 1 and the offset m of 0.4275 then give about (0.689, 0.95, 0.428).
    const float x = chroma * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    Colour c;
    switch (static_cast<int>(h)) {
        case 0:
            c = {chroma, x, 0};
            break;
        case 1:
            c = {x, chroma, 0};
            break;
        case 2:
            c = {0, chroma, x};
            break;
        case 3:
            c = {0, x, chroma};
            break;
        case 4:
            c = {x, 0, chroma};
            break;
        default:
            c = {chroma, 0, x};
            break;
    }
    const float m = value - chroma;
    return {c.r + m, c.g + m, c.b + m};
}

// Clamping comes before the cast, since a value outside 0 to 255 would not survive in eight bits.
// Rounding is to the nearest step, so 0.5 becomes 128. The result is fully opaque.
Image::Rgba ToRgba(Colour c) {
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// FNV-1a, so that an id's colours are the same on every machine and in every run.
std::uint32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast matters for bytes above 127: where char is signed they would be sign-extended
        // and change the upper bits of the hash, giving other colours on other platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// DrawDemoPicture casts a number from 0 to 2 to this type, so the order of the names decides which
// shape an id gets. A new shape also needs the modulus there raised.
enum class Shape { Disc, Diamond, RoundedSquare };

// Signed distance in pixels from the shape's edge (negative inside), for edges smoothed over
// one pixel.
float ShapeDistance(Shape shape, float dx, float dy, float radius) {
    dx = std::fabs(dx);
    dy = std::fabs(dy);
    switch (shape) {
        case Shape::Disc:
            return std::hypot(dx, dy) - radius;
        case Shape::Diamond:
            // The edge is the line dx + dy = 1.25 * radius, and the factor 1/sqrt(2) turns the
            // excess into a perpendicular distance. With radius 40, the point (30, 30) is (60 -
            // 50) * 0.707, about 7.07 pixels outside.
            return (dx + dy - radius * 1.25f) * 0.70710678f;
        case Shape::RoundedSquare: {
            const float corner = radius * 0.25f;
            // Measures from an inner square shrunk by the corner radius, then subtracts that
            // radius again. With radius 40 the half side is 34 and the corner 10, so (34, 0) gives
            // qx = 10, qy = -24 and distance 0, while the centre gives -34.
            const float qx = dx - (radius * 0.85f - corner);
            const float qy = dy - (radius * 0.85f - corner);
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                   std::min(std::max(qx, qy), 0.0f) - corner;
        }
    }
    return 0;
}

void FillRect(Image& image, int left, int top, int width, int height, Colour colour) {
    const Image::Rgba rgba = ToRgba(colour);
    // Clips to the image, so shapes and text may hang over an edge: left = -3 with width 5 fills
    // only columns 0 and 1. A width or height of zero or less fills nothing.
    for (int y = std::max(top, 0); y < std::min(top + height, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, image.width); ++x) {
            image.Set(x, y, rgba);
        }
    }
}

// Draws the letters centred on (cx, cy), each glyph pixel `scale` pixels wide.
void DrawText(Image& image, std::string_view text, int cx, int cy, int scale, Colour colour) {
    if (text.empty() || scale <= 0) return;
    const int advance = (kGlyphColumns + 1) * scale;
    // Each letter takes five columns plus one of gap, and the gap after the last is taken off so
    // that the text centres properly. "TILES" at scale 4 is 5 * 24 - 4 = 116 pixels wide and
    // starts 58 left of cx.
    const int width = static_cast<int>(text.size()) * advance - scale;
    const int left = cx - width / 2;
    const int top = cy - kGlyphRows * scale / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = GlyphOf(text[i]);
        if (glyph == nullptr) continue;
        for (int row = 0; row < kGlyphRows; ++row) {
            for (int column = 0; column < kGlyphColumns; ++column) {
                if (glyph->rows[static_cast<std::size_t>(row)][column] != '#') continue;
                FillRect(image, left + static_cast<int>(i) * advance + column * scale,
                         top + row * scale, scale, scale, colour);
            }
        }
    }
}

// The largest whole scale at which the text fits the box, at least 1.
int FittingScale(std::size_t letters, int box_width, int box_height) {
    if (letters == 0) return 1;
    // The divisor is the text's width in glyph pixels, 29 for five letters. A box of 475 by 72
    // then allows 16 by width and 10 by height, so the answer is 10. When even scale 1 does not
    // fit, the text overflows the box.
    const int by_width = box_width / (static_cast<int>(letters) * (kGlyphColumns + 1) - 1);
    const int by_height = box_height / kGlyphRows;
    return std::max(1, std::min(by_width, by_height));
}

}  // namespace

// An id without a dot is used whole, and one ending in a dot gives an empty name. The second test
// looks at the unchanged character, so a lower case letter is added once. Explicit ranges keep the
// result independent of the locale.
std::string DemoPictureName(std::string_view id) {
    const std::size_t dot = id.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? id : id.substr(dot + 1);
    std::string name;
    for (const char c : last) {
        if (c >= 'a' && c <= 'z') name += static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    }
    return name;
}

Image DrawDemoPicture(std::string_view id, int width, int height) {
    Image image(width, height);
    if (image.Empty()) return image;
    const std::uint32_t hash = StableHash(id);
    const float hue = static_cast<float>(hash % 360);
    const Colour light = FromHsv(hue, 0.55f, 0.95f);
    const Colour deep = FromHsv(hue + 40.0f, 0.80f, 0.40f);
    const Colour ink = FromHsv(hue + 40.0f, 0.85f, 0.25f);
    const Colour paper = Mix(light, {1, 1, 1}, 0.85f);
    // Dividing by 360 first takes away the part that chose the hue, so shape and hue vary
    // separately. A hash of 1000 gives hue 280 and 1000 / 360 = 2, the rounded square.
    const Shape shape = static_cast<Shape>((hash / 360) % 3);

    // Oblong means a ratio strictly above 6:5, tested in integers so that the limit is exact: 600
    // by 720 still counts as square, 600 by 721 as portrait.
    const bool portrait = height * 5 > width * 6;
    const bool landscape = width * 5 > height * 6;
    const int shorter = std::min(width, height);
    float shape_x = width * 0.5f;
    float shape_y = height * 0.5f;
    // Leaves room for the diamond, whose tips reach 1.25 * 0.36 = 0.45 of the shorter side from
    // the centre.
    float radius = shorter * 0.36f;
    if (portrait) {
        shape_y = height * 0.38f;
        radius = width * 0.3f;
    } else if (landscape) {
        shape_x = width * 0.28f;
        radius = height * 0.3f;
    }

    // The gradient runs mostly downwards, a little across.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Starting each product with a float keeps the division out of integers, where x /
            // width would be 0 throughout. t starts at 0 in the top left corner and stays below 1.
            const float t = 0.25f * x / width + 0.75f * y / height;
            Colour colour = Mix(light, deep, t);
            const float distance =
                ShapeDistance(shape, x + 0.5f - shape_x, y + 0.5f - shape_y, radius);
            // Distances are taken at pixel centres, so a pixel right on the edge is half covered,
            // and one half a pixel inside or outside is fully covered or bare.
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (coverage > 0) colour = Mix(colour, paper, coverage);
            image.Set(x, y, ToRgba(colour));
        }
    }

    const std::string name = DemoPictureName(id);
    if (!name.empty()) {
        const int letter_box = static_cast<int>(radius);
        DrawText(image, name.substr(0, 1), static_cast<int>(shape_x), static_cast<int>(shape_y),
                 FittingScale(1, letter_box, letter_box), ink);
    }
    if (!portrait && !landscape) return image;

    // The bold band with the short name: across the lower part of a portrait picture, beside
    // the shape on a landscape one.
    int band_left = 0, band_top = 0, band_width = width, band_height = 0;
    if (portrait) {
        band_top = static_cast<int>(height * 0.68f);
        band_height = static_cast<int>(height * 0.12f);
    } else {
        band_left = static_cast<int>(width * 0.52f);
        band_width = static_cast<int>(width * 0.44f);
        band_top = static_cast<int>(height * 0.40f);
        band_height = static_cast<int>(height * 0.20f);
    }
    FillRect(image, band_left, band_top, band_width, band_height, ink);
    // The rims lie inside the band, one at its top and one ending at its last row; a band 120 high
    // gets rims of 7.
    const int rim = std::max(2, band_height / 16);
    FillRect(image, band_left, band_top, band_width, rim, paper);
    FillRect(image, band_left, band_top + band_height - rim, band_width, rim, paper);
    // At most 12 letters, so a long name is cut rather than shrunk without end. An empty name
    // leaves the band blank.
    const std::string shown = name.substr(0, 12);
    DrawText(image, shown, band_left + band_width / 2, band_top + band_height / 2,
             FittingScale(shown.size(), band_width * 9 / 10, band_height * 6 / 10), paper);
    return image;
}

}  // namespace pf::settings_server
