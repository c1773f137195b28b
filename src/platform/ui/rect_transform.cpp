/*
 * Computes an element's rectangle from its anchors, sizeDelta and pivot, while its position is
 * read from and written to the Transform, whose z is kept.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/transform.h"

namespace pf::ui {

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::SetAnchor(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 200 wide, the width is 160 and the centre moves by
    // -10, so the element spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

Rect RectTransform::LocalRect(Vector2 parentSize) const {
    const float width = (anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x;
    const float height = (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

}  // namespace pf::ui
