#pragma once

#include "platform/core/math.h"

namespace pf {

// The window's size in window coordinates (what mouse events use) and in drawable pixels (the
// engine's screen). They differ on high-density displays.
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// A window point (origin top-left, y down) as an engine screen point (pixels of the drawable,
// origin bottom-left, y up): the top-left pixel is (0, H - 1), the bottom-left one (0, 0).
Vector2 WindowToScreen(float x, float y, const WindowMetrics& metrics);

// A touch point given as fractions 0..1 of the window (origin top-left) as a screen point,
// kept on the screen.
Vector2 TouchToScreen(float fractionX, float fractionY, const WindowMetrics& metrics);

}  // namespace pf
