/*
 * Decodes PNG and JPEG bytes into packed RGBA images and encodes images to those formats through
 * SDL surfaces. DecodeImage reads the size from the header by itself and refuses a picture that is
 * too large before SDL_image gets the data; it then converts the result to RGBA and copies it row
 * by row. Encoding lays a surface over the image's own pixels and lets SDL_image write into a
 * stream whose callbacks fill a vector. Surfaces and output streams sit in unique_ptr types, so
 * early returns release them.
 */
#include "platform/image/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace pf {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
    // SDL_RWclose calls the stream's own close callback, which for a sink is SinkClose.
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

// SDL has no growable memory stream, so PNG output goes through a stream of our own that
// appends to a vector.
struct ByteSink {
    // Not owned: the vector must outlive the stream that writes to it.
    std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t position = 0;
};

ByteSink& SinkOf(SDL_RWops* rw) {
    return *static_cast<ByteSink*>(rw->hidden.unknown.data1);
}

Sint64 SinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(SinkOf(rw).bytes->size());
}

Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    ByteSink& sink = SinkOf(rw);
    // RW_SEEK_SET matches neither test below and keeps base 0.
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(sink.position);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink.bytes->size());
    const Sint64 target = base + offset;
    // SDL_SetError returns -1, which is also how a seek reports failure.
    if (target < 0) return SDL_SetError("seek before the start of the stream");
    // A position past the end is accepted and grows nothing yet. With 10 bytes stored, a seek to
    // 15 and a write of 4 resize the vector to 19 and leave bytes 10 to 14 zero.
    sink.position = static_cast<std::size_t>(target);
    return target;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    ByteSink& sink = SinkOf(rw);
    if (size == 0 || count == 0) return 0;
    const std::size_t length = size * count;
    // Grows only when the write passes the end, so writing after a seek back replaces bytes in
    // place and keeps what follows.
    if (sink.position + length > sink.bytes->size()) sink.bytes->resize(sink.position + length);
    std::memcpy(sink.bytes->data() + sink.position, data, length);
    sink.position += length;
    // SDL expects the number of objects written, not bytes.
    return count;
}

int SinkClose(SDL_RWops* rw) {
    // Frees only the stream object; the bytes stay with the caller.
    SDL_FreeRW(rw);
    return 0;
}

RwPtr OpenSink(ByteSink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps this address, so the sink must stay in place until the stream is closed.
    rw->hidden.unknown.data1 = &sink;
    return RwPtr(rw);
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Each byte is widened to unsigned first; otherwise it would be shifted as a signed int, and a
    // top byte of 0x80 or more would reach the sign bit. Callers check the bounds.
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

std::uint32_t BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 8 | std::uint32_t{bytes[at + 1]};
}

// The signature, then the IHDR chunk, which a PNG must start with: length, "IHDR", width, height.
std::optional<ImageSize> PngSize(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes hold the signature (8), the chunk length (4), its type (4), the width (4) and the
    // height (4), so all reads below stay inside.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        return std::nullopt;
    }
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageSize{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

// Walks the markers up to the first start-of-frame, which holds the size the decoder will use.
std::optional<ImageSize> JpegSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // no frame before the data
        // The length counts its own two bytes but not the two of the marker. A segment at 2 with
        // length 16 therefore ends at 2 + 2 + 16 = 20, where the next marker starts.
        const std::size_t length = BigEndian16(bytes, at + 2);
        if (length < 2) return std::nullopt;
        // 0xc4, 0xc8 and 0xcc lie within the range of frame markers but do not start a frame.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // Seven bytes cover the length (2), the sample precision (1), the height (2) and the
            // width (2). Height comes first, so it is read at offset 5 and width at 7.
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return ImageSize{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> DeclaredImageSize(std::span<const std::uint8_t> bytes) {
    if (auto size = PngSize(bytes)) return size;
    return JpegSize(bytes);
}

// If either side is zero or negative, both become 0: Image(-5, 10) is 0 x 0 without pixels. The
// buffer is sized from the members, which are set before it in declaration order.
Image::Image(int w, int h)
    : width(w > 0 && h > 0 ? w : 0),
      height(w > 0 && h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) {}

bool Image::Valid() const {
    return !Empty() && pixels.size() == static_cast<std::size_t>(width) *
                                            static_cast<std::size_t>(height) * kBytesPerPixel;
}

Image::Rgba Image::At(int x, int y) const {
    // Outside the picture the answer is transparent black, and Set ignores the write. Both check
    // only against width and height, so the buffer must match them.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint8_t* p =
        pixels.data() + (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    // SDL takes the length of a memory stream as an int.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const std::optional<ImageSize> declared = DeclaredImageSize(bytes);
    if (!declared || declared->width == 0 || declared->height == 0) return std::nullopt;
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (std::uint64_t{declared->width} * declared->height > maxPixels) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return std::nullopt;
    SurfacePtr loaded(IMG_Load_RW(source, /*freesrc=*/1));
    if (!loaded) return std::nullopt;
    // RGBA32 means the byte order r, g, b, a on any machine, which is the layout Image uses.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;
    // Checked again on the decoded size, before the image's buffer is allocated from it.
    if (std::uint64_t(rgba->w) * std::uint64_t(rgba->h) > maxPixels) return std::nullopt;

    // The surface's pixels may be read only while it is locked, so the pointer is taken after
    // this.
    if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    Image image(rgba->w, rgba->h);
    const std::size_t row_bytes = static_cast<std::size_t>(image.width) * kBytesPerPixel;
    const auto* source_rows = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied by rows because the surface's pitch may be larger than the packed row.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row_bytes,
                    source_rows + static_cast<std::size_t>(y) * rgba->pitch, row_bytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

std::optional<Image> DecodeImage(std::string_view bytes, std::uint64_t maxPixels) {
    return DecodeImage(std::span<const std::uint8_t>(
                           reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                       maxPixels);
}

namespace {

// A surface over the image's own pixels; SDL only reads through it while saving, and it never
// outlives the call that saves.
SurfacePtr SurfaceOver(const Image& image) {
    if (!image.Valid()) return nullptr;
    // Keeps the row length in bytes, computed as an int below, from overflowing.
    if (image.width > INT_MAX / static_cast<int>(kBytesPerPixel)) return nullptr;
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * static_cast<int>(kBytesPerPixel), SDL_PIXELFORMAT_RGBA32));
}

// Writes the picture through `save` (an SDL_image writer answering 0 on success) into bytes;
// none when any step fails.
template <typename Save>
std::vector<std::uint8_t> Encode(const Image& image, Save save) {
    SurfacePtr surface = SurfaceOver(image);
    if (!surface) return {};
    std::vector<std::uint8_t> bytes;
    ByteSink sink{&bytes, 0};
    RwPtr stream = OpenSink(sink);
    if (!stream) return {};
    if (save(surface.get(), stream.get()) != 0) return {};
    // The stream is still open here, which is fine: SinkWrite stores its bytes at once and closing
    // adds none.
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    return Encode(image, [](SDL_Surface* surface, SDL_RWops* stream) {
        // The stream belongs to Encode; letting SDL_image free it would close it twice.
        return IMG_SavePNG_RW(surface, stream, /*freedst=*/0);
    });
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    return Encode(image, [quality](SDL_Surface* surface, SDL_RWops* stream) {
        return IMG_SaveJPG_RW(surface, stream, /*freedst=*/0, std::clamp(quality, 1, 100));
    });
}

}  // namespace pf
