/*
 * Converts window and touch points to drawable pixels; touch fractions become clamped window
 * points first, then get the same scaling and flip as mouse points.
 */
#include "platform/desktop/screen_mapping.h"

#include <algorithm>

namespace pf {

Vector2 WindowToScreen(float x, float y, const WindowMetrics& m) {
    const float scaleX = static_cast<float>(m.drawableWidth) / std::max(1, m.windowWidth);
    const float scaleY = static_cast<float>(m.drawableHeight) / std::max(1, m.windowHeight);
    return {x * scaleX, static_cast<float>(m.drawableHeight - 1) - y * scaleY};
}

Vector2 TouchToScreen(float fractionX, float fractionY, const WindowMetrics& m) {
    const float w = static_cast<float>(std::max(1, m.windowWidth));
    const float h = static_cast<float>(std::max(1, m.windowHeight));
    // Fraction 1.0 would give x = w, one past the last column, so it stops at w - 1.
    const float x = std::clamp(fractionX * w, 0.0f, w - 1);
    const float y = std::clamp(fractionY * h, 0.0f, h - 1);
    return WindowToScreen(x, y, m);
}

}  // namespace pf
