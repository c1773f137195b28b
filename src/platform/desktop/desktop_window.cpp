#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include <vector>

namespace pf {
namespace {

constexpr int kMinWidth = 180, kMinHeight = 320;

// The OpenGL driver's own name for a renderer on OpenGL, else empty.
std::string OpenGlRenderer(const SDL_RendererInfo& info) {
    const std::string name = info.name != nullptr ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    const unsigned char* text = getString(kGlRenderer);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Mesa's rasterisers on the processor: OpenGL there redraws and presents the whole window for
// every frame, where SDL's software renderer presents only what changed.
bool DrawnByTheProcessor(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (glRenderer.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const DesktopOptions& options,
                                                   int targetFrameRate, std::string& error) {
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    // A click on a window that has no focus yet still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    w->video_.started = true;
    w->window_.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
        options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_.get(), kMinWidth, kMinHeight);

    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(w->window_.get());
    const bool matchingRefresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                                 mode.refresh_rate == targetFrameRate;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (matchingRefresh ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, flags));
    SDL_RendererInfo info{};
    std::string glRenderer;
    if (w->renderer_ && SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
        glRenderer = OpenGlRenderer(info);
        if (DrawnByTheProcessor(glRenderer)) w->renderer_.reset();
    }
    if (!w->renderer_) {
        // The window's surface in the display's own memory (shared with the X server), not a
        // texture of another renderer: only then does presenting a part send only that part.
        // A setting from the environment still wins.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->renderer_ || SDL_GetRendererInfo(w->renderer_.get(), &info) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    w->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // SDL's software renderer reports vsync whether asked for or not, and never waits.
    w->vsync_ = matchingRefresh && w->accelerated_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (w->accelerated_) {
        w->description_ = std::string("accelerated (") + (info.name != nullptr ? info.name : "") +
                          (glRenderer.empty() ? "" : ", " + glRenderer) + ")";
    } else {
        w->description_ = "software on the window surface, presenting what changed";
        if (!glRenderer.empty()) w->description_ += " (OpenGL is " + glRenderer + ")";
    }
    SDL_SetRenderDrawBlendMode(w->renderer_.get(), SDL_BLENDMODE_BLEND);
    return w;
}

DesktopWindow::VideoSubsystem::~VideoSubsystem() {
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void DesktopWindow::RendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void DesktopWindow::Present(const Damage& damage) {
    if (accelerated_) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // The software renderer's own present sends the whole surface; this sends the parts.
    SDL_RenderFlush(renderer_.get());
    if (damage.whole) {
        SDL_UpdateWindowSurface(window_.get());
        return;
    }
    if (damage.rects.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(damage.rects.size());
    for (const PixelRect& r : damage.rects) rects.push_back({r.x, r.y, r.w, r.h});
    SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

WindowMetrics DesktopWindow::metrics() const {
    WindowMetrics m;
    SDL_GetWindowSize(window_.get(), &m.windowWidth, &m.windowHeight);
    if (SDL_GetRendererOutputSize(renderer_.get(), &m.drawableWidth, &m.drawableHeight) != 0) {
        m.drawableWidth = m.windowWidth;
        m.drawableHeight = m.windowHeight;
    }
    return m;
}

}  // namespace pf
