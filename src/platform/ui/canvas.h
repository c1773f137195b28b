#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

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

// The canvases of one engine that have woken, so that drawing and hit testing find them
// without walking the whole scene every frame.
class CanvasRegistry : public EngineSystem {
public:
    explicit CanvasRegistry(Engine& /*engine*/) {}
    void Add(Canvas* canvas) { canvases_.emplace_back(canvas); }
    // The live ones, in no particular order.
    std::vector<Canvas*> Live();

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace pf::ui
