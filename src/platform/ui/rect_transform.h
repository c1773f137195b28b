#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf::ui {

// Where a screen-space element sits inside its parent's rectangle, in canvas units.
//
// The anchors are fractions of the parent's rectangle: equal anchors pin the element to one point
// of the parent (centred, in a corner, on an edge), different anchors stretch it with the parent.
// `sizeDelta` is the size beyond the anchored span, the pivot the fixed point for size, scale and
// rotation. The anchored position (the pivot's offset from the anchor point) is the object's
// Transform local position, so transform tweens move interface elements as they move sprites.
class RectTransform : public Cloneable<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Pins to one anchor point with a fixed size.
    void SetAnchor(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
    // Stretches over the parent, inset by `left, bottom, right, top`.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in canvas units, relative to this element's pivot, for a parent of the given
    // size.
    Rect LocalRect(Vector2 parentSize) const;
};

}  // namespace pf::ui
