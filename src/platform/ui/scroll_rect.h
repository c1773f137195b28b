#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace pf::ui {

// A scroll view: dragging moves `content` inside the viewport (this object's rectangle unless
// `viewport` is set) along the enabled axes, kept so that the content covers the viewport.
// The normalised position runs from 0 (content's left or bottom edge showing) to 1 (right or
// top). Components on the same object that implement the drag handler interfaces receive the
// drag events too, so a page slider beside a scroll view sees where each drag began and ended.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    // Moves the content by a screen-pixel offset along the enabled axes, clamped.
    void MoveContent(Vector2 screenDelta, bool clamp);
    bool dragging_ = false;
};

}  // namespace pf::ui
