#include "platform/render/screen_capture.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/frame_renderer.h"

namespace pf {

struct SoftwareFrame::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frames;

    ~Impl() { Release(); }

    void Release() {
        frames.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    bool Prepare(int width, int height, std::string* error) {
        if (surface != nullptr && surface->w == width && surface->h == height) return true;
        Release();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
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

SoftwareFrame::SoftwareFrame() : impl_(std::make_unique<Impl>()) {}

SoftwareFrame::~SoftwareFrame() = default;

bool SoftwareFrame::Draw(Engine& engine, std::string* error) {
    const int width = engine.screenWidth(), height = engine.screenHeight();
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 64LL * 1024 * 1024) {
        if (error != nullptr) *error = "the screen size cannot be drawn";
        return false;
    }
    if (!impl_->Prepare(width, height, error)) return false;
    impl_->frames->Draw(engine);
    SDL_RenderFlush(impl_->renderer);
    return true;
}

Image SoftwareFrame::Pixels() const {
    SDL_Surface* s = impl_->surface;
    if (s == nullptr) return {};
    Image image(s->w, s->h);
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                      image.pixels.data(), s->w * 4);
    // The target has no meaningful alpha of its own: the screen is opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

Image SoftwareFrame::Pixels(const Rect& screenRect) const {
    const int w = static_cast<int>(std::lround(screenRect.width));
    const int h = static_cast<int>(std::lround(screenRect.height));
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 64LL * 1024 * 1024) return {};
    Image part(w, h);
    SDL_Surface* s = impl_->surface;
    if (s == nullptr) return part;
    const Image whole = Pixels();
    const int left = static_cast<int>(std::lround(screenRect.x));
    // The rectangle's top row, counted from the picture's top.
    const int top = whole.height - (static_cast<int>(std::lround(screenRect.y)) + h);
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
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." ||
        fileName == "..") {
        Log::Warning("screen capture refused: '" + fileName + "' is not a plain file name");
        return;
    }
    pending_.push_back(fileName);
}

const SoftwareFrame* ScreenCapture::DrawFrame(const std::string& failure) {
    if (!frame_) frame_ = std::make_unique<SoftwareFrame>();
    std::string error;
    if (!frame_->Draw(engine_, &error)) {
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

std::optional<Image> ScreenCapture::ReadPixels(const Rect& screenRect) {
    const SoftwareFrame* frame = DrawFrame("reading the screen failed");
    if (frame == nullptr) return std::nullopt;
    Image part = frame->Pixels(screenRect);
    if (part.Empty()) return std::nullopt;
    return part;
}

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
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + path;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return "cannot write " + path;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return "cannot write " + path + ": " + ec.message();
    }
    return {};
}

std::string WriteScreenshotFile(Engine& engine, const std::string& path, int& width, int& height) {
    return engine.GetSystem<ScreenCapture>().WritePng(path, width, height);
}

}  // namespace pf
