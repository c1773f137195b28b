/*
 * Checks encoding and decoding of PNG and JPEG pictures held as RGBA pixels. PNG must give back
 * the exact image, while JPEG is compared within a tolerance and always comes back opaque. Pattern
 * supplies varied pixels for the PNG cases, and FlatJpeg makes JPEG data with SDL_image, so that
 * decoding is also tested on input the code under test did not write. The remaining cases expect a
 * refusal: damaged bytes, pictures with too many pixels, and images whose size and buffer
 * disagree.
 */
#include "platform/image/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace pf {
namespace {

// Each channel follows its own formula, so swapped channels, rows or columns would show. Values
// wrap at 256: at x = 29 red is 261 - 256 = 5. Alpha is 0 along the first row and column, so the
// colours of fully transparent pixels are tested too.
Image Pattern(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 5),
                       static_cast<std::uint8_t>(200 - x), static_cast<std::uint8_t>(x * y % 256)});
        }
    }
    return image;
}

// A JPEG made here from a flat-coloured surface, to check the second format decodes.
std::vector<std::uint8_t> FlatJpeg(int width, int height, Image::Rgba colour) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, 255));
    // The memory stream cannot grow, so the buffer starts at 1 MiB and is cut to size afterwards.
    std::vector<std::uint8_t> buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 leaves the stream open after saving; its position is read next to learn how many bytes
    // were written.
    EXPECT_EQ(IMG_SaveJPG_RW(surface, out, 0, 95), 0) << IMG_GetError();
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return buffer;
}

TEST(Image, PngRoundTripKeepsEveryPixelAndAlpha) {
    const Image original = Pattern(37, 11);
    const std::vector<std::uint8_t> png = EncodePng(original);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    const auto decoded = DecodeImage(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, original);
}

TEST(Image, JpegDecodesToRgba) {
    const auto decoded = DecodeImage(FlatJpeg(16, 8, {200, 40, 90, 255}));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 8);
    ASSERT_TRUE(decoded->Valid());
    const Image::Rgba pixel = decoded->At(5, 5);
    // JPEG is lossy, so colours may be off by a few steps. It stores no alpha, so that must be
    // exactly 255.
    EXPECT_NEAR(pixel.r, 200, 6);
    EXPECT_NEAR(pixel.g, 40, 6);
    EXPECT_NEAR(pixel.b, 90, 6);
    EXPECT_EQ(pixel.a, 255);
}

// Four flat quarters, so JPEG's loss stays small away from their edges; the top left is
// transparent, to show that alpha is dropped and the colour kept.
TEST(Image, JpegEncodingKeepsSizeAndColoursAndIsRepeatable) {
    const std::vector<Image::Rgba> quarters = {
        {200, 40, 90, 0}, {20, 180, 60, 255}, {30, 60, 220, 255}, {250, 250, 250, 128}};
    Image original(64, 48);
    for (int y = 0; y < original.height; ++y) {
        for (int x = 0; x < original.width; ++x) {
            // Rows choose the pair and columns the member: (40, 10) gives 0 + 1, the top right,
            // and (40, 30) gives 2 + 1, the bottom right.
            original.Set(x, y, quarters[(y < 24 ? 0 : 2) + (x < 32 ? 0 : 1)]);
        }
    }
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(original, 90);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xff);
    EXPECT_EQ(jpeg[1], 0xd8);
    EXPECT_EQ(EncodeJpeg(original, 90), jpeg) << "the same image gives the same bytes";
    EXPECT_LT(EncodeJpeg(original, 5).size(), jpeg.size());
    // A quality above 100 acts as 100.
    EXPECT_EQ(EncodeJpeg(original, 500), EncodeJpeg(original, 100));

    const auto decoded = DecodeImage(jpeg);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 64);
    EXPECT_EQ(decoded->height, 48);
    // In the same order as `quarters`, so one index serves both. Each point is at least 12 pixels
    // from a neighbouring quarter.
    const std::vector<std::pair<int, int>> centres = {{16, 12}, {48, 12}, {16, 36}, {48, 36}};
    for (std::size_t i = 0; i < centres.size(); ++i) {
        SCOPED_TRACE(i);
        const Image::Rgba pixel = decoded->At(centres[i].first, centres[i].second);
        EXPECT_NEAR(pixel.r, quarters[i].r, 6);
        EXPECT_NEAR(pixel.g, quarters[i].g, 6);
        EXPECT_NEAR(pixel.b, quarters[i].b, 6);
        EXPECT_EQ(pixel.a, 255);
    }
}

TEST(Image, DamagedDataGivesNoImage) {
    const std::vector<std::uint8_t> png = EncodePng(Pattern(20, 20));
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> corrupted = png;
    // A PNG's signature and header chunk end at byte 33, so the declared size stays readable and
    // the damage lies in what follows.
    for (std::size_t i = 40; i < corrupted.size(); i += 7) corrupted[i] ^= 0x5A;
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        truncated,
        corrupted,
        std::vector<std::uint8_t>(png.begin(), png.begin() + 8)};
    for (const auto& bytes : inputs) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(DecodeImage(bytes).has_value());
    }
}

// A small file may declare a huge picture: the size in its header is checked before anything is
// decoded, for both formats.
TEST(Image, APictureWithTooManyPixelsIsRefusedFromItsHeader) {
    const std::vector<std::uint8_t> png = EncodePng(Pattern(64, 32));
    const std::vector<std::uint8_t> jpeg = FlatJpeg(64, 32, {10, 20, 30, 255});
    for (const auto* bytes : {&png, &jpeg}) {
        const auto size = DeclaredImageSize(*bytes);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, 64u);
        EXPECT_EQ(size->height, 32u);
        // The cap is inclusive: 64 * 32 = 2048 pixels pass with a cap of 2048 and fail with 2047.
        EXPECT_TRUE(DecodeImage(*bytes, 64 * 32).has_value()) << "at the cap";
        EXPECT_FALSE(DecodeImage(*bytes, 64 * 32 - 1).has_value()) << "one pixel beyond";
    }
    // What a hostile file declares, with nothing behind its header: 16384 x 16384.
    std::vector<std::uint8_t> declared(png.begin(), png.begin() + 33);
    // Width starts at byte 16 and height at byte 20, both with the high byte first: 00 00 40 00 is
    // 0x4000 = 16384. The header's checksum is left as it was, and the size is read all the same.
    for (const std::size_t at : {16u, 20u}) {
        declared[at] = 0;
        declared[at + 1] = 0;
        declared[at + 2] = 0x40;
        declared[at + 3] = 0;
    }
    EXPECT_EQ(DeclaredImageSize(declared)->width, 16384u);
    EXPECT_FALSE(DecodeImage(declared).has_value());
    // 16384 * 16384 is 268435456. The 33 bytes hold no pixel data and could not decode under any
    // cap, so this check ties the example to the limit.
    EXPECT_GT(std::uint64_t{16384} * 16384, kMaxImagePixels);
    const std::vector<std::uint8_t> bmp = {'B', 'M', 0, 0, 0, 0};
    EXPECT_FALSE(DeclaredImageSize(bmp).has_value()) << "only sizes it can read are trusted";
}

TEST(Image, MalformedImageIsNotEncoded) {
    Image short_buffer(4, 4);
    // 4 x 4 pixels of 4 bytes need 64, and this leaves 63.
    short_buffer.pixels.pop_back();
    Image no_size;
    Image wrong_size(4, 4);
    // The buffer keeps its 64 bytes while a width of 5 calls for 5 * 4 * 4 = 80; an encoder
    // trusting the width would read past the end.
    wrong_size.width = 5;
    for (const Image* image : {&short_buffer, &no_size, &wrong_size}) {
        EXPECT_TRUE(EncodePng(*image).empty());
        EXPECT_TRUE(EncodeJpeg(*image, 90).empty());
    }
    EXPECT_TRUE(Image(0, 10).Empty());
    // A negative side must give an empty buffer and not be converted to a huge unsigned size.
    EXPECT_TRUE(Image(-3, 10).pixels.empty());
}

}  // namespace
}  // namespace pf
