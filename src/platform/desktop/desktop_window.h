#pragma once

#include <memory>
#include <string>

#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/screen_mapping.h"

struct SDL_Window;
struct SDL_Renderer;

namespace pf {

// SDL's video, one resizable window and its renderer, released in the right order.
class DesktopWindow {
public:
    // Null with the reason in `error` when there is no display. The renderer is accelerated
    // where possible (with vsync when the display refreshes at `targetFrameRate`), else software.
    static std::unique_ptr<DesktopWindow> Open(const DesktopOptions& options, int targetFrameRate,
                                               std::string& error);
    ~DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    WindowMetrics metrics() const;
    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }

private:
    DesktopWindow() = default;

    // Ends SDL's video when the window is gone; the sound device keeps its own share of SDL.
    struct VideoSubsystem {
        bool started = false;
        ~VideoSubsystem();
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };

    // Declared in the order they are made, so they are released in the reverse order.
    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    bool vsync_ = false;
    bool accelerated_ = false;
};

}  // namespace pf
