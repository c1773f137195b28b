#pragma once

#include <string>

namespace pf {

struct Image;

// What a backend gives the engine: the one seam between the engine and the place a run happens.
// Three implement it: the desktop window (src/platform/desktop/desktop_backend.cpp), the
// headless control protocol (src/platform/headless/headless_runner.h) and the software frame
// that draws into memory (src/platform/render/screen_capture.h). Each of their files opens with
// what it supports, what it lacks and what it depends on; what a backend lacks it answers in the
// way written at each operation below, never by failing the frame.
//
// A backend drives the engine: it pumps input, steps the engine (`Engine::Step`, one or more
// fixed steps) and presents. Everything runs on the engine's main thread.
class Backend {
public:
    virtual ~Backend() = default;

    // Input pump: hands what arrived since the last call to the engine: pointer and key input to
    // `engine.input()` (applied at the start of the next frame) and the app's life events as
    // `SendPause`, `SendFocus` and `SendQuit`. False once the backend has ended (the window was
    // closed, the commands ran out); a backend without input of its own answers true.
    virtual bool PumpInput() = 0;

    // Present: shows the frame the engine has drawn, where the backend shows frames. A backend
    // with no display does nothing.
    virtual void Present() = 0;

    // Capture: the engine's current frame as a picture (rows top to bottom, opaque), drawn now.
    // False, with the reason in `error`, when the frame cannot be drawn.
    virtual bool Capture(Image& frame, std::string& error) = 0;

    // Pause and focus, as the backend last told the engine: paused while the app is in the
    // background (the driver runs no frames then, and does not catch them up afterwards);
    // focused while it has the input focus. A backend without such events is never paused and
    // always focused.
    virtual bool paused() const = 0;
    virtual bool focused() const = 0;
};

}  // namespace pf
