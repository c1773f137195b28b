#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf::ui {

// The root of a screen-space interface. Its rectangle is the whole screen; its content is laid
// out at the reference resolution and scaled to the screen: the scale follows the screen's width
// (`matchWidthOrHeight` 0), its height (1) or a geometric blend in between. Canvases draw after
// the world, lower `sortingOrder` first; their elements draw in hierarchy order, parents first.
class Canvas : public Cloneable<Canvas> {
public:
    static constexpr Vector2 kReferenceResolution{1080, 1920};

    int sortingOrder = 0;
    Vector2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.0f;

    void Awake() override;

    // Screen pixels per canvas unit for a screen of the given size.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    // The canvas's size in canvas units for that screen.
    Vector2 CanvasSize(int screenWidth, int screenHeight) const;
};

}  // namespace pf::ui
