/*
 * Registers each canvas when it wakes and works out how canvas units map to screen pixels. Live
 * drops references that no longer resolve before handing out pointers, so the list is pruned as it
 * is read.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace pf::ui {

void Canvas::Awake() {
    // Every canvas needs the event system; creating it here spares each scene from doing so.
    gameObject()->engine().GetSystem<EventSystem>();
    gameObject()->engine().GetSystem<CanvasRegistry>().Add(this);
    if (gameObject()->GetComponent<RectTransform>() == nullptr) {
        gameObject()->AddComponent<RectTransform>();
    }
}

std::vector<Canvas*> CanvasRegistry::Live() {
    std::erase_if(canvases_, [](const Ref<Canvas>& ref) { return !ref; });
    std::vector<Canvas*> live;
    live.reserve(canvases_.size());
    for (const Ref<Canvas>& ref : canvases_) live.push_back(ref.get());
    return live;
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        // Sizes with no usable ratio fall back to 1, since the logarithm needs a positive value.
        return 1.0f;
    }
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // Blending logarithms weighs ratios evenly: a width ratio of 2 and a height ratio of 0.5
    // matched halfway give 1, where a plain average would give 1.25.
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::CanvasSize(int screenWidth, int screenHeight) const {
    const float scale = ScaleFactor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
}

}  // namespace pf::ui
