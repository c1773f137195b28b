/*
 * Draws the engine's frame with SDL's software renderer into a surface in memory and hands the
 * pixels on as pictures, parts of pictures or PNG files. ScreenCapture makes a SoftwareFrame on
 * first need and redraws it for each request, while requests by file name queue up until
 * LateUpdate. DrawChanged relies on the stored drawings describing exactly what the surface holds,
 * so the two are replaced together. Encoded bytes reach the disk through a temporary file and a
 * rename.
 */
#include "platform/render/screen_capture.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/frame_renderer.h"

namespace pf {

// Prepare leaves surface, renderer and frames either all set or all null, so a test of the surface
// alone tells whether there is a target.
struct SoftwareFrame::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frames;
    // The drawings of the frame in the target, once one was drawn whole or in part.
    std::optional<FrameCommands> shown;
    Damage lastDamage;

    ~Impl() { Release(); }

    // The order matters: the FrameRenderer's textures belong to the renderer, and the renderer
    // draws into the surface. Nulling the pointers lets the destructor run this again after a
    // failed Prepare.
    void Release() {
        shown.reset();
        frames.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    // Keeps the target, and with it the textures, while the size stays the same. A new size drops
    // everything including `shown`, which makes the next DrawChanged draw whole.
    bool Prepare(int width, int height, std::string* error) {
        if (surface != nullptr && surface->w == width && surface->h == height) return true;
        Release();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
        // A failed surface leaves the renderer null too, so this one test covers both failures.
        // The SDL error is read before Release, whose own SDL calls could replace it.
        if (renderer == nullptr) {
            if (error != nullptr)
                *error = std::string("cannot make a software renderer: ") + SDL_GetError();
            Release();
            return false;
        }
        frames = std::make_unique<FrameRenderer>(renderer);
        return true;
    }
};

SoftwareFrame::SoftwareFrame(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

SoftwareFrame::~SoftwareFrame() = default;

bool SoftwareFrame::Draw(std::string* error) {
    const int width = engine_.screenWidth(), height = engine_.screenHeight();
    // The limit is 67,108,864 pixels, so 8192 x 8192 just passes and takes 256 MiB at four bytes a
    // pixel. Widening before the product keeps 65536 x 65536 from overflowing an int.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 64LL * 1024 * 1024) {
        if (error != nullptr) *error = "the screen size cannot be drawn";
        return false;
    }
    if (!impl_->Prepare(width, height, error)) return false;
    // The old record stops being true once drawing starts. Dropped first, it cannot be compared
    // against a half-drawn target if the draw ends in an exception.
    impl_->shown.reset();
    impl_->shown = impl_->frames->Draw(engine_, Damage::Whole());
    // SDL may hold drawing commands back in a batch; Pixels reads the surface's memory directly,
    // so they must have run by then.
    SDL_RenderFlush(impl_->renderer);
    return true;
}

bool SoftwareFrame::DrawChanged(std::string* error) {
    const int width = engine_.screenWidth(), height = engine_.screenHeight();
    if (impl_->shown && impl_->surface != nullptr && impl_->surface->w == width &&
        impl_->surface->h == height) {
        // Record comes first because DrawRecorded draws the frame walked last, and FindDamage
        // needs the old drawings before `shown` is overwritten. Pixels outside the damage stay as
        // the previous frame left them.
        FrameCommands next = impl_->frames->Record(engine_);
        Damage damage = FindDamage(*impl_->shown, next);
        impl_->frames->DrawRecorded(damage);
        impl_->shown = std::move(next);
        SDL_RenderFlush(impl_->renderer);
        impl_->lastDamage = std::move(damage);
        return true;
    }
    impl_->lastDamage = Damage::Whole();
    return Draw(error);
}

const Damage& SoftwareFrame::lastDamage() const {
    return impl_->lastDamage;
}

// On failure `frame` keeps what it held.
bool SoftwareFrame::Capture(Image& frame, std::string& error) {
    if (!Draw(&error)) return false;
    frame = Pixels();
    return true;
}

Image SoftwareFrame::Pixels() const {
    SDL_Surface* s = impl_->surface;
    if (s == nullptr) return {};
    Image image(s->w, s->h);
    // RGBA32 means the bytes R, G, B, A in memory on every machine, while the byte order of
    // ARGB8888 follows the processor's. The surface's rows may be padded, hence its pitch; the
    // picture's are packed at four bytes a pixel.
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                      image.pixels.data(), s->w * 4);
    // The target has no meaningful alpha of its own: the screen is opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

Image SoftwareFrame::Pixels(const Rect& screenRect) const {
    const int w = static_cast<int>(std::lround(screenRect.width));
    const int h = static_cast<int>(std::lround(screenRect.height));
    // Sizes are tested after rounding, so a width of 0.4 counts as zero and gives an empty
    // picture.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 64LL * 1024 * 1024) return {};
    Image part(w, h);
    SDL_Surface* s = impl_->surface;
    if (s == nullptr) return part;
    const Image whole = Pixels();
    const int left = static_cast<int>(std::lround(screenRect.x));
    // The rectangle's top row, counted from the picture's top.
    const int top = whole.height - (static_cast<int>(std::lround(screenRect.y)) + h);
    // With a picture 100 rows high, a rectangle at y 10 and 20 high starts at row 100 - (10 + 20)
    // = 70 and ends at row 89. Positions off the picture are skipped, so the part keeps its full
    // size.
    for (int y = 0; y < h; ++y) {
        const int sy = top + y;
        if (sy < 0 || sy >= whole.height) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = left + x;
            if (sx < 0 || sx >= whole.width) continue;
            part.Set(x, y, whole.At(sx, sy));
        }
    }
    return part;
}

ScreenCapture::ScreenCapture(Engine& engine) : engine_(engine) {}

ScreenCapture::~ScreenCapture() = default;

void ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    const std::filesystem::path name(fileName);
    // "." and ".." have no parent path, so they need tests of their own.
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." ||
        fileName == "..") {
        Log::Warning("screen capture refused: '" + fileName + "' is not a plain file name");
        return;
    }
    pending_.push_back(fileName);
}

// The frame stays owned by `frame_`, and the next draw overwrites its pixels.
const SoftwareFrame* ScreenCapture::DrawFrame(const std::string& failure) {
    if (!frame_) frame_ = std::make_unique<SoftwareFrame>(engine_);
    std::string error;
    if (!frame_->Draw(&error)) {
        Log::Warning(failure + ": " + error);
        return nullptr;
    }
    return frame_.get();
}

std::optional<Image> ScreenCapture::CaptureScreenshotAsImage() {
    const SoftwareFrame* frame = DrawFrame("screen capture failed");
    if (frame == nullptr) return std::nullopt;
    return frame->Pixels();
}

bool ScreenCapture::Capture(Image& frame, std::string& error) {
    if (!frame_) frame_ = std::make_unique<SoftwareFrame>(engine_);
    return frame_->Capture(frame, error);
}

std::optional<Image> ScreenCapture::ReadPixels(const Rect& screenRect) {
    const SoftwareFrame* frame = DrawFrame("reading the screen failed");
    if (frame == nullptr) return std::nullopt;
    Image part = frame->Pixels(screenRect);
    // Only a rectangle without usable size ends here; one wholly off the screen still gives a
    // picture.
    if (part.Empty()) return std::nullopt;
    return part;
}

// `width` and `height` are set only on success. When drawing fails, the detailed reason goes to
// the log and the caller gets a general text.
std::string ScreenCapture::WritePng(const std::string& path, int& width, int& height) {
    std::optional<Image> image = CaptureScreenshotAsImage();
    if (!image) return "the frame could not be drawn";
    const std::vector<std::uint8_t> png = EncodePng(*image);
    if (png.empty()) return "the frame could not be encoded";
    std::string error = WriteFileAtomically(path, png);
    if (!error.empty()) return error;
    width = image->width;
    height = image->height;
    return {};
}

void ScreenCapture::LateUpdate() {
    if (pending_.empty()) return;
    // The names are taken out before any is written, so a failed capture is logged once and not
    // tried again in the next frame. A moved-from vector has no promised content, hence the clear.
    const std::vector<std::string> names = std::move(pending_);
    pending_.clear();
    for (const std::string& name : names) {
        int width = 0, height = 0;
        const std::string error =
            WritePng(engine_.persistentDataPath() + "/" + name, width, height);
        if (!error.empty()) Log::Warning("screen capture to " + name + " failed: " + error);
    }
}

std::string WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The system would end the name at the NUL and write a file the caller did not name.
    if (path.find('\0') != std::string::npos) return "the file name holds a NUL byte";
    if (path.empty()) return "the file name is empty";
    // Only a regular file is replaced: a FIFO would block the writer, a device node or a
    // symlink would send the picture somewhere else, a folder would be lost.
    struct stat existing {};
    // lstat looks at a symlink itself, where stat would follow it and report its target. When
    // nothing is there the call fails and writing goes ahead.
    if (lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return "cannot write " + path + ": something other than a regular file is there";
    }
    // A fresh temporary file of our own beside the target (never one that stands there already,
    // which could be any of the above), then renamed over it.
    std::string temporary = path + ".XXXXXX";
    // mkstemp fills in the X's in place, so `temporary` then holds the real name. Being in the
    // target's folder keeps the rename within one file system, which it needs to be atomic.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    // mkstemp makes the file readable by its owner only; this lets others read it too.
    bool written = fchmod(fd, 0644) == 0;
    size_t done = 0;
    while (written && done < bytes.size()) {
        // One write may take only some of the bytes, so the loop continues from `done`. An
        // interrupted call is repeated, and a result of zero counts as failure so the loop cannot
        // spin.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close, so the result is settled after it and
    // before the rename.
    if (::close(fd) != 0) written = false;
    if (!written) {
        ::unlink(temporary.c_str());
        return "cannot write " + path;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // The reason is copied before unlink can change errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return "cannot write " + path + ": " + reason;
    }
    return {};
}

}  // namespace pf
