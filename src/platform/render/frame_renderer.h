#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/frame_damage.h"

struct SDL_Renderer;

namespace pf {

class Engine;

// Draws one frame of the engine — world-space sprites through the main camera, then the canvas —
// onto an SDL renderer whose output size is the engine's screen size. The window backend uses it
// with an accelerated renderer or a software one on the window's surface, which it draws only
// where the frame changed; headless screenshots with a software renderer on a surface.
// Textures (sprites, text) are created on first use and kept until the renderer goes.
class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the frame; answers its digest, as Digest would have.
    std::uint64_t Draw(Engine& engine);
    // Draws the frame only inside the damage's rectangles (the whole frame when it says so,
    // nothing when it is none) onto a target that still holds the frame before; answers the
    // frame's drawings, as Record would have.
    FrameCommands Draw(Engine& engine, const Damage& damage);
    // The frame's drawings in order with where each may change pixels, without drawing; what
    // FindDamage compares. Textures the frame needs are made as Draw would make them.
    FrameCommands Record(Engine& engine);
    // Draws the frame the last Record (or Draw) walked, as Draw(engine, damage) would, without
    // walking the scene again.
    void DrawRecorded(const Damage& damage);
    // What Draw would hand the renderer now — every texture, rectangle, colour, triangle and clip,
    // in order — folded into one number, without drawing. Frames with equal digests look alike,
    // so a window can keep showing the last frame it drew while nothing on screen changes.
    // Textures the frame needs are made as Draw would make them.
    std::uint64_t Digest(Engine& engine);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
