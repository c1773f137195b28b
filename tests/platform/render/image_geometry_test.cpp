/*
 * Checks how LayOutImage turns a shape, a sprite, a screen rectangle, a pivot and a scale into
 * geometry. The result takes one of two forms: quads, each pairing a screen rectangle with a part
 * of the texture, or a rim of points for a partial radial fill. Small helpers copy the counted
 * part of either form into vectors, so that number, order and values can be compared. Screen
 * heights grow upwards while texture rows count downwards, so a quad low on the screen reads the
 * texture's later rows.
 */
#include "platform/render/image_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace pf {
namespace {

using Type = ui::Image::Type;
using Fill = ui::Image::FillMethod;

// A 64 x 32 sprite and a 100 x 100 rectangle at (10, 20), screen pixels.
constexpr Rect kRect{10, 20, 100, 100};
const ImageSprite kSprite{64, 32, true, {}, 100};

// Only the first quadCount entries of quads belong to the result, so the rest are left out of the
// comparison.
std::vector<Rect> Dests(const ImageGeometry& g) {
    std::vector<Rect> out;
    for (int i = 0; i < g.quadCount; ++i) out.push_back(g.quads[static_cast<size_t>(i)].dest);
    return out;
}
std::vector<Source> Sources(const ImageGeometry& g) {
    std::vector<Source> out;
    for (int i = 0; i < g.quadCount; ++i) out.push_back(g.quads[static_cast<size_t>(i)].source);
    return out;
}
std::vector<Vector2> Rim(const ImageGeometry& g) {
    return {g.rim.begin(), g.rim.begin() + g.rimCount};
}

TEST(ImageGeometry, SimpleAndAspectImagesAreOneQuadOfTheWholeSprite) {
    struct Case {
        const char* name;
        ImageShape shape;
        ImageSprite sprite;
        Vector2 pivot;
        Rect dest;
    };
    const ImageShape simple{}, aspect{.preserveAspect = true};
    // With aspect kept, the smaller of 100 / 64 and 100 / 32 sets the size, so the height is 32 *
    // 1.5625 = 50. That leaves 50 free, and a centred pivot lifts the picture by 50 * 0.5 = 25,
    // from 20 to 45.
    const Case cases[] = {
        {"simple stretches", simple, kSprite, {0.5f, 0.5f}, kRect},
        // 64 x 32 into 100 x 100 is 100 x 50, placed by the pivot in the free height.
        {"aspect, centred", aspect, kSprite, {0.5f, 0.5f}, {10, 45, 100, 50}},
        {"aspect, bottom pivot", aspect, kSprite, {0.5f, 0}, {10, 20, 100, 50}},
        {"aspect, top pivot", aspect, kSprite, {0.5f, 1}, {10, 70, 100, 50}},
        {"aspect of a plain colour is the rectangle", aspect, ImageSprite{}, {0.5f, 0.5f}, kRect},
        {"sliced without borders is simple", {.type = Type::Sliced}, kSprite, {0.5f, 0.5f}, kRect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageGeometry g = LayOutImage(c.shape, c.sprite, kRect, c.pivot, 1);
        EXPECT_EQ(Dests(g), std::vector<Rect>{c.dest});
        EXPECT_EQ(Sources(g), (std::vector<Source>{{0, 0, c.sprite.width, c.sprite.height}}));
        EXPECT_EQ(g.rimCount, 0);
    }
}

TEST(ImageGeometry, LinearFillsShowTheFilledPartFromTheirOrigin) {
    struct Case {
        const char* name;
        Fill method;
        int origin;
        float amount;
        Rect dest;
        Source source;  // the texture's rows run downwards, the screen's upwards
    };
    // A linear fill cuts the same share from both rectangles. A quarter from the right is 25
    // screen pixels starting at 10 + 100 - 25 = 85, and 16 texels starting at 64 - 16 = 48. The
    // bottom half reads rows 16 to 31.
    const Case cases[] = {
        {"a quarter from the left",
         Fill::Horizontal,
         ui::Image::kOriginLeft,
         0.25f,
         {10, 20, 25, 100},
         {0, 0, 16, 32}},
        {"a quarter from the right",
         Fill::Horizontal,
         ui::Image::kOriginRight,
         0.25f,
         {85, 20, 25, 100},
         {48, 0, 16, 32}},
        {"half from the bottom",
         Fill::Vertical,
         ui::Image::kOriginBottom,
         0.5f,
         {10, 20, 100, 50},
         {0, 16, 64, 16}},
        {"half from the top",
         Fill::Vertical,
         ui::Image::kOriginTop,
         0.5f,
         {10, 70, 100, 50},
         {0, 0, 64, 16}},
        {"a full radial fill is the whole image", Fill::Radial360, 0, 1, kRect, {0, 0, 64, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageShape shape{.type = Type::Filled,
                               .fillMethod = c.method,
                               .fillOrigin = c.origin,
                               .fillAmount = c.amount};
        const ImageGeometry g = LayOutImage(shape, kSprite, kRect, {0.5f, 0.5f}, 1);
        EXPECT_EQ(Dests(g), std::vector<Rect>{c.dest});
        EXPECT_EQ(Sources(g), std::vector<Source>{c.source});
    }
    // A zero amount must lay out nothing for the radial method as well as the linear ones.
    for (Fill method : {Fill::Horizontal, Fill::Vertical, Fill::Radial360}) {
        const ImageShape none{.type = Type::Filled, .fillMethod = method, .fillAmount = 0};
        EXPECT_TRUE(LayOutImage(none, kSprite, kRect, {0.5f, 0.5f}, 1).empty());
    }
}

TEST(ImageGeometry, ARadialFillIsAFanAlongTheEdgeTurningAtTheCorners) {
    struct Case {
        const char* name;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> rim;
    };
    // On a square, an eighth of a turn from the middle of a side ends exactly at a corner, so that
    // case expects two points and not the corner twice.
    const Case cases[] = {
        // From the bottom's middle clockwise (towards the left) round the bottom-left corner.
        {"a quarter from the bottom, clockwise",
         ui::Image::kRadialBottom,
         true,
         0.25f,
         {{60, 20}, {10, 20}, {10, 70}}},
        {"half from the top, counter-clockwise",
         ui::Image::kRadialTop,
         false,
         0.5f,
         {{60, 120}, {10, 120}, {10, 20}, {60, 20}}},
        {"an eighth from the right, counter-clockwise, to the corner",
         ui::Image::kRadialRight,
         false,
         0.125f,
         {{110, 70}, {110, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageShape shape{.type = Type::Filled,
                               .fillMethod = Fill::Radial360,
                               .fillOrigin = c.origin,
                               .fillClockwise = c.clockwise,
                               .fillAmount = c.amount};
        const ImageGeometry g = LayOutImage(shape, kSprite, kRect, {0.5f, 0.5f}, 1);
        // A partial radial fill is given by its rim alone; a full one is expected as a single quad
        // in the test above.
        EXPECT_EQ(g.quadCount, 0);
        const std::vector<Vector2> rim = Rim(g);
        ASSERT_EQ(rim.size(), c.rim.size());
        for (size_t i = 0; i < rim.size(); ++i) {
            EXPECT_NEAR(rim[i].x, c.rim[i].x, 1e-3f) << i;
            EXPECT_NEAR(rim[i].y, c.rim[i].y, 1e-3f) << i;
        }
    }
    // Almost a full turn passes all four corners: both ends and four turning points.
    const ImageShape most{.type = Type::Filled, .fillAmount = 0.99f};
    // No fill method is named here, so a count of six also relies on ImageShape starting out with
    // a radial fill.
    EXPECT_EQ(LayOutImage(most, kSprite, kRect, {0.5f, 0.5f}, 1).rimCount, 6);
}

TEST(ImageGeometry, ASlicedImageKeepsItsBordersAndShrinksThemWhenTheyDoNotFit) {
    // A 64 x 64 panel with 16-pixel borders, drawn 200 x 100 at twice the reference scale: the
    // corners are 32 screen pixels, the middle stretches.
    const ImageSprite panel{64, 64, true, {16, 16, 16, 16}, 100};
    const ImageShape sliced{.type = Type::Sliced};
    const ImageGeometry g = LayOutImage(sliced, panel, {0, 0, 200, 100}, {0.5f, 0.5f}, 2);
    ASSERT_EQ(g.quadCount, 9);
    // Bottom row first, left to right; the screen's bottom is the texture's last rows.
    EXPECT_EQ(g.quads[0].dest, (Rect{0, 0, 32, 32}));
    EXPECT_EQ(g.quads[0].source, (Source{0, 48, 16, 16}));
    // The middle gets what the borders leave: 200 - 2 * 32 = 136 wide and 100 - 2 * 32 = 36 high.
    EXPECT_EQ(g.quads[4].dest, (Rect{32, 32, 136, 36}));
    EXPECT_EQ(g.quads[4].source, (Source{16, 16, 32, 32}));
    EXPECT_EQ(g.quads[8].dest, (Rect{168, 68, 32, 32}));
    EXPECT_EQ(g.quads[8].source, (Source{48, 0, 16, 16}));

    // 40 x 20 cannot hold 32 + 32 either way: the borders shrink in proportion, no middle.
    const ImageGeometry small = LayOutImage(sliced, panel, {0, 0, 40, 20}, {0.5f, 0.5f}, 2);
    ASSERT_EQ(small.quadCount, 9);
    // Each axis shrinks on its own: 32 * 40 / 64 = 20 across and 32 * 20 / 64 = 10 up.
    EXPECT_EQ(small.quads[0].dest, (Rect{0, 0, 20, 10}));
    EXPECT_EQ(small.quads[8].dest, (Rect{20, 10, 20, 10}));
    // The middle still counts as a quad although it has no width, so index 8 remains the top-right
    // corner.
    EXPECT_EQ(small.quads[4].dest.width, 0);

    // A border only left and right: three parts, nothing of zero texels.
    const ImageSprite bar{64, 64, true, {16, 0, 16, 0}, 100};
    // The first and third border values are the left and right ones. At scale 1 they stay 16 wide,
    // which leaves 200 - 2 * 16 = 168 for the middle.
    const ImageGeometry g3 = LayOutImage(sliced, bar, {0, 0, 200, 100}, {0.5f, 0.5f}, 1);
    EXPECT_EQ(Dests(g3),
              (std::vector<Rect>{{0, 0, 16, 100}, {16, 0, 168, 100}, {184, 0, 16, 100}}));
}

}  // namespace
}  // namespace pf
