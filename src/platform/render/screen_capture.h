#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/image/image.h"
#include "platform/render/frame_damage.h"

namespace pf {

class Engine;

// The software frame backend: draws an engine's current frame with SDL's software renderer into
// memory. No display or window is needed; the renderer and its textures are kept from one frame
// to the next, and only remade when the screen size changes.
//   Supports: present (draws into memory) and capture (the drawn pixels, whole or a part).
//   Lacks: input and life events of its own (PumpInput answers true, never paused, always
//   focused), a display.
//   Depends on: SDL's software renderer and SDL_ttf through FrameRenderer; no video driver.
class SoftwareFrame : public Backend {
public:
    explicit SoftwareFrame(Engine& engine);
    ~SoftwareFrame() override;
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // Draws the frame into the target, which takes the engine's screen size; false (with the
    // reason in `error`) when it cannot.
    bool Draw(std::string* error = nullptr);
    // The same, drawing only where the frame differs from the one drawn last (as a window that
    // presents parts does); the first frame and one of a new size are drawn whole.
    bool DrawChanged(std::string* error = nullptr);
    // What the last DrawChanged drew.
    const Damage& lastDamage() const;
    // The last drawn frame as a picture (rows top to bottom, opaque).
    Image Pixels() const;
    // A part of the last drawn frame in screen pixels with the origin at the bottom left, like
    // pointer positions; what lies beyond the screen reads as transparent black.
    Image Pixels(const Rect& screenRect) const;

    bool PumpInput() override { return true; }
    void Present() override { Draw(); }
    bool Capture(Image& frame, std::string& error) override;
    bool paused() const override { return false; }
    bool focused() const override { return true; }

private:
    struct Impl;
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

// The engine's screen capture: the whole screen into a PNG file at the end of the frame, the
// frame as a picture, and pixels of a part of it read into a picture (to define as a sprite of
// the registry, or to encode with EncodePng). It draws through a SoftwareFrame of its own, so a
// capture in the window and one in headless are the same picture; the backends' Capture come
// here.
class ScreenCapture : public EngineSystem {
public:
    explicit ScreenCapture(Engine& engine);
    ~ScreenCapture() override;

    // Writes the frame being made to `fileName` in the persistent data folder once it is
    // complete (after LateUpdate). Only a plain file name is taken: anything with a folder in
    // it is refused with a warning. The file appears whole or not at all.
    void CaptureScreenshot(const std::string& fileName);
    // The current frame, drawn now.
    std::optional<Image> CaptureScreenshotAsImage();
    // The same for a backend's Capture: false, with the reason, when it cannot be drawn.
    bool Capture(Image& frame, std::string& error);
    // Pixels of a part of the current frame (screen pixels, origin at the bottom left).
    std::optional<Image> ReadPixels(const Rect& screenRect);
    // Draws the current frame into a PNG file at `path`; an error text, or empty on success with
    // the size written.
    std::string WritePng(const std::string& path, int& width, int& height);

    void LateUpdate() override;

private:
    // The current frame drawn into the kept software target; null, with `failure` and the
    // reason logged, when it cannot be drawn.
    const SoftwareFrame* DrawFrame(const std::string& failure);

    Engine& engine_;
    std::unique_ptr<SoftwareFrame> frame_;
    std::vector<std::string> pending_;
};

// Writes a regular file whole: into a fresh temporary file beside it, then renamed over it, so a
// reader never sees a part. Refuses a name with a NUL byte, and never replaces what is not a
// regular file (a FIFO, a device node, a symlink, a folder). An error text, or empty.
std::string WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace pf
