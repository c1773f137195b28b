// Which parts of the output a new frame changes, from the drawings of the frame on screen and of
// the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/frame_damage.h"

namespace pf {
namespace {

// Makes an output of 400 x 400 = 160000 pixels, which every drawing here stays inside.
constexpr int kSide = 400;

// One side serves as both width and height, so passing another side makes the same drawings a
// frame of another output size.
FrameCommands Frame(std::vector<DrawCommand> commands, int side = kSide) {
    return {side, side, std::move(commands)};
}

// Two drawings with equal look and bounds count as the same drawing, so a test gives a new look to
// whatever it changes. With partial false the drawing can't be redrawn in part.
DrawCommand Drawing(std::uint64_t look, PixelRect bounds, bool partial = true) {
    return {look, bounds, partial};
}

std::string Describe(const PixelRect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + ")";
}

const DrawCommand kBackground = Drawing(1, {0, 0, kSide, kSide});
const DrawCommand kPanel = Drawing(2, {10, 10, 20, 20});
const DrawCommand kOverPanel = Drawing(3, {20, 20, 20, 20});
const DrawCommand kGem = Drawing(4, {100, 100, 10, 10});
const DrawCommand kLabel = Drawing(5, {200, 200, 10, 10});

// Damage covers where a drawing was and where it is now. The gem moving from x 100..110 to x
// 105..115 gives x 100..115, hence {100, 100, 15, 10}; the label moving 2 pixels in y gives
// 200..212, hence a height of 12.
TEST(FrameDamage, IsWhatChangedBetweenTwoFrames) {
    struct Case {
        std::string what;
        FrameCommands shown, next;
        std::vector<PixelRect> damaged;  // in any order
    };
    // The panel (10..30 each way) and the drawing over it (20..40) share the square 20..30, while
    // the gem and the label touch nothing but the background. The cases rely on this to keep their
    // damage apart.
    const FrameCommands before = Frame({kBackground, kPanel, kOverPanel, kGem, kLabel});
    // In the last case the gem's change is just 12 x 12 at (100, 100), but it touches a drawing
    // marked as not partial, so the damage grows to that drawing's full bounds, x 90..190 and y
    // 95..115.
    const Case cases[] = {
        {"nothing changed", before, before, {}},
        {"a drawing moved",
         before,
         Frame({kBackground, kPanel, kOverPanel, Drawing(6, {105, 100, 10, 10}), kLabel}),
         {{100, 100, 15, 10}}},
        {"a drawing appears",
         before,
         Frame({kBackground, kPanel, kOverPanel, kGem, Drawing(7, {300, 50, 20, 20}), kLabel}),
         {{300, 50, 20, 20}}},
        {"a drawing goes",
         before,
         Frame({kBackground, kPanel, kOverPanel, kLabel}),
         {{100, 100, 10, 10}}},
        // The panel is now drawn over the other; the other keeps its place among the rest.
        {"two overlapping drawings change their order",
         before,
         Frame({kBackground, kOverPanel, kPanel, kGem, kLabel}),
         {{10, 10, 20, 20}}},
        {"a drawing moves while another appears on top",
         before,
         Frame({kBackground, kPanel, kOverPanel, Drawing(6, {105, 100, 10, 10}), kLabel,
                Drawing(13, {300, 300, 20, 20})}),
         {{100, 100, 15, 10}, {300, 300, 20, 20}}},
        {"a clip narrows a drawing",
         before,
         Frame({kBackground, kPanel, kOverPanel, kGem, Drawing(8, {200, 200, 4, 10})}),
         {{200, 200, 10, 10}}},
        {"two changes far apart",
         before,
         Frame({kBackground, Drawing(9, {10, 10, 20, 22}), kOverPanel, kGem,
                Drawing(10, {200, 202, 10, 10})}),
         {{10, 10, 20, 22}, {200, 200, 10, 12}}},
        {"a drawing that is drawn whole or not at all is taken in whole",
         Frame({kBackground, Drawing(11, {90, 95, 100, 20}, false), kGem}),
         Frame(
             {kBackground, Drawing(11, {90, 95, 100, 20}, false), Drawing(12, {100, 100, 12, 12})}),
         {{90, 95, 100, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Damage damage = FindDamage(c.shown, c.next);
        EXPECT_FALSE(damage.whole);
        std::string found;
        for (const PixelRect& r : damage.rects) found += Describe(r);
        // The equal count, together with finding each expected rectangle below, makes this a
        // comparison of sets: nothing extra, nothing absent, the order left free.
        EXPECT_EQ(damage.rects.size(), c.damaged.size()) << found;
        for (const PixelRect& expected : c.damaged) {
            EXPECT_NE(std::find(damage.rects.begin(), damage.rects.end(), expected),
                      damage.rects.end())
                << Describe(expected) << " not in " << found;
        }
    }
}

TEST(FrameDamage, GivesWayToAWholeFrame) {
    const FrameCommands before = Frame({kBackground, kPanel, kGem});
    struct Case {
        std::string what;
        FrameCommands next;
    };
    // The last case replaces the small panel with a drawing of 300 x 300 = 90000 pixels, about 56%
    // of the 160000.
    const Case cases[] = {
        {"the output's size changed", Frame({kBackground, kPanel, kGem}, kSide + 1)},
        {"the background changed", Frame({Drawing(20, {0, 0, kSide, kSide}), kPanel, kGem})},
        {"most of the output changed", Frame({kBackground, Drawing(21, {0, 0, 300, 300}), kGem})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(FindDamage(before, c.next).whole);
    }
}

// Many scattered changes become at most a few rectangles, none overlapping another (a drawing is
// drawn once per rectangle it touches), and every change lies inside one.
TEST(FrameDamage, MergesIntoAFewRectanglesApartFromOneAnother) {
    std::vector<DrawCommand> shown{kBackground}, next{kBackground};
    for (int i = 0; i < 12; ++i) {
        // The steps of 37 and 53, wrapped at 360, scatter the places: (0, 0), (37, 53), and for i
        // = 11 (47, 223). The widest is 19 pixels, so nothing passes the edge at 400.
        const PixelRect at{(i * 37) % 360, (i * 53) % 360, 8 + i, 6};
        shown.push_back(Drawing(100 + static_cast<std::uint64_t>(i), at));
        // The same place with another look: each of the twelve is a change whose damage is exactly
        // its own bounds before merging.
        next.push_back(Drawing(200 + static_cast<std::uint64_t>(i), at));
    }
    const Damage damage = FindDamage(Frame(shown), Frame(next));
    // For a whole frame the rectangles would say nothing, so the checks below need this to hold.
    ASSERT_FALSE(damage.whole);
    EXPECT_LE(damage.rects.size(), 4u);
    for (size_t i = 0; i < damage.rects.size(); ++i) {
        for (size_t j = i + 1; j < damage.rects.size(); ++j) {
            EXPECT_FALSE(damage.rects[i].Overlaps(damage.rects[j]));
        }
    }
    // Starts at 1 because entry 0 is the unchanged background, which no small rectangle could
    // contain.
    for (size_t i = 1; i < next.size(); ++i) {
        bool inside = false;
        // A change has to lie fully inside a single rectangle; being covered by two together does
        // not count.
        for (const PixelRect& r : damage.rects) inside = inside || r.Contains(next[i].bounds);
        EXPECT_TRUE(inside) << i;
    }
}

}  // namespace
}  // namespace pf
