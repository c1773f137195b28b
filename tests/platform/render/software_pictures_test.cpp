#include <gtest/gtest.h>

#include "platform/render/software_pictures.h"

namespace pf {
namespace {

using Rgba = Image::Rgba;

TEST(SoftwarePictures, PlainAreasFindOneColourPartsOnly) {
    Image image(6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x)
            image.Set(x, y, x < 4 ? Rgba{10, 20, 30, 255} : Rgba{0, 0, 0, 0});
    }
    image.Set(1, 3, {1, 1, 1, 255});
    const PlainAreas plain(image);
    EXPECT_EQ(plain.Plain(0, 0, 4, 3), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(plain.Plain(4, 0, 6, 4), (Rgba{0, 0, 0, 0}));
    EXPECT_FALSE(plain.Plain(0, 0, 4, 4).has_value());  // the odd pixel in the last row
    EXPECT_FALSE(plain.Plain(3, 0, 5, 1).has_value());  // across the colour change
    EXPECT_FALSE(plain.Plain(0, 0, 7, 1).has_value());  // beyond the picture

    // Answers are kept from one question to the next: asked again, after more other parts than
    // are kept, every part still answers as a fresh look at the picture does.
    for (int round = 0; round < 2; ++round) {
        for (int y0 = 0; y0 < 4; ++y0) {
            for (int x0 = 0; x0 < 6; ++x0) {
                for (int y1 = y0 + 1; y1 <= 4; ++y1) {
                    for (int x1 = x0 + 1; x1 <= 6; ++x1) {
                        EXPECT_EQ(plain.Plain(x0, y0, x1, y1),
                                  PlainAreas(image).Plain(x0, y0, x1, y1))
                            << x0 << "," << y0 << " to " << x1 << "," << y1;
                    }
                }
            }
        }
    }
}

TEST(SoftwarePictures, ResampledEdgesKeepTheirColourAndTheTintApplies) {
    // White beside transparent black: a straight mix would grey the edge between them.
    Image image(2, 1);
    image.Set(0, 0, {255, 255, 255, 255});
    const PlainAreas plain(image);
    const Image grown = Resample(plain, 0, 0, 2, 1, 8, 1, Color::White());
    for (int x = 0; x < 8; ++x) {
        const Rgba p = grown.At(x, 0);
        if (p.a > 0) {
            EXPECT_EQ(p.r, 255) << x;
        }
    }
    EXPECT_EQ(grown.At(0, 0).a, 255);
    EXPECT_EQ(grown.At(7, 0).a, 0);
    EXPECT_GT(grown.At(4, 0).a, 0);
    EXPECT_LT(grown.At(4, 0).a, 255);

    // Shrunk by half, each pixel is the average of the two it covers; the tint multiplies.
    Image wide(4, 1);
    wide.Set(0, 0, {255, 255, 255, 255});
    wide.Set(1, 0, {255, 255, 255, 255});
    wide.Set(2, 0, {255, 255, 255, 255});
    const Image shrunk = Resample(PlainAreas(wide), 0, 0, 4, 1, 2, 1, Color::Hex(0xff0000));
    EXPECT_EQ(shrunk.At(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(shrunk.At(1, 0), (Rgba{255, 0, 0, 128}));
}

}  // namespace
}  // namespace pf
