#pragma once

#include <memory>
#include <string>

#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/render/frame_damage.h"

struct SDL_Window;
struct SDL_Renderer;

namespace pf {

// SDL's video, one resizable window and its renderer, released in the right order.
class DesktopWindow {
public:
    // Null with the reason in `error` when there is no display. The renderer is accelerated
    // where a graphics card does the work (with vsync when the display refreshes at
    // `targetFrameRate`). Where there is none, or OpenGL is itself drawn by the processor (Mesa's
    // llvmpipe, softpipe or swrast, as under Xvfb), it is SDL's software renderer on the window's
    // surface, which can present a part of the window.
    static std::unique_ptr<DesktopWindow> Open(const DesktopOptions& options, int targetFrameRate,
                                               std::string& error);
    ~DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    WindowMetrics metrics() const;
    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }
    // Whether a part of the window can be presented: the renderer draws into the window's
    // surface, which keeps its pixels from one frame to the next.
    bool presentsParts() const { return !accelerated_; }
    // How the window draws, for the log: the renderer and, for OpenGL, the driver's name.
    const std::string& description() const { return description_; }

    // Shows what the renderer drew: the whole window, or (when it presents parts and the
    // damage is not whole) only the damaged rectangles.
    void Present(const Damage& damage);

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
    std::string description_;
};

}  // namespace pf
