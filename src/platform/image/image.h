#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pf {

// A picture in memory: RGBA8, rows top to bottom, no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    // A picture of the given size with every pixel transparent black.
    Image(int width, int height);

    bool Empty() const { return width <= 0 || height <= 0; }
    // Whether the pixel buffer matches the size; a malformed image is never encoded.
    bool Valid() const;

    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Rgba&, const Rgba&) = default;
    };
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba colour);

    friend bool operator==(const Image&, const Image&) = default;
};

// The most pixels a decoded picture may have (4096 x 4096, 64 MiB as RGBA): a small file can
// declare a huge picture, and decoding one costs gigabytes and seconds.
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{4096} * 4096;

// Decodes a PNG or JPEG held in memory. Damaged, truncated or unknown data gives no image, and
// so does a picture whose header declares more than `maxPixels` pixels: it is refused from its
// header, before anything is decoded. (Formats whose size cannot be read from their header are
// refused for the same reason.)
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes,
                                 std::uint64_t maxPixels = kMaxImagePixels);
std::optional<Image> DecodeImage(std::string_view bytes, std::uint64_t maxPixels = kMaxImagePixels);

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
// The size a PNG or JPEG declares in its header, or none for anything else.
std::optional<ImageSize> DeclaredImageSize(std::span<const std::uint8_t> bytes);

// The PNG file of the image; empty when the image is malformed or encoding fails.
std::vector<std::uint8_t> EncodePng(const Image& image);

// The JPEG file of the image at `quality` (1 to 100; a value beyond is taken as the nearest).
// JPEG has no alpha: the colour channels are kept and alpha is dropped. The same image and
// quality always give the same bytes. Empty when the image is malformed or encoding fails.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);

}  // namespace pf
