#pragma once

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}

namespace pf::ui {

// What a pointer event handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the last event of this press.
    Vector2 delta;
    bool dragging = false;
};

// Interfaces a component implements beside Component to receive pointer events from the event
// system. An event goes to the nearest object, from the hit element up through its parents, that
// has a handler for it; so a button's label passes its click to the button, and a blocking image
// with no handler swallows the press.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and a release on the same element, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace pf::ui
