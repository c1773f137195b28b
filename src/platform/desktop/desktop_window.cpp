#include "platform/desktop/desktop_window.h"

#include <SDL.h>

namespace pf {
namespace {

constexpr int kMinWidth = 180, kMinHeight = 320;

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
    if (!w->renderer_) {
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
        w->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        // SDL's software renderer reports vsync whether asked for or not, and never waits.
        w->vsync_ =
            matchingRefresh && w->accelerated_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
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
