/*
 * Moves a content rectangle under a viewport and reports where it stands. Each operation has
 * Measure fetch both rectangles in screen pixels, works out a shift in pixels and divides it by
 * the scale of the content's parent before changing the anchored position. Drags go through
 * MoveContent, which clamps; SetNormalizedPosition places the content without clamping. Both raise
 * onValueChanged only if the normalised position differs afterwards.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/ui/canvas_layout.h"

namespace pf::ui {
namespace {

struct Rects {
    Rect view;
    Rect content;
    float scale = 1;  // screen pixels per unit of the content's parent
};

// Gives nothing when there is no content, when either rectangle can't be had, or when the content
// has no parent or a parent scale of zero. Callers divide by the scale, so zero must not get
// through.
std::optional<Rects> Measure(const ScrollRect& scroll, const RectTransform* content,
                             const RectTransform* viewport) {
    if (content == nullptr) return std::nullopt;
    const GameObject& viewObject =
        viewport != nullptr ? *viewport->gameObject() : *scroll.gameObject();
    const auto view = ScreenRectOf(viewObject);
    const auto rect = ScreenRectOf(*content->gameObject());
    const Transform* parent = content->transform()->parent();
    if (!view || !rect || parent == nullptr) return std::nullopt;
    const float scale = ScreenScaleOf(*parent->gameObject()).value_or(0.0f);
    if (scale == 0) return std::nullopt;
    return Rects{*view, *rect, scale};
}

// Content 300 wide in a view 100 wide has a range of 200; with its low edge 50 below the view's,
// the result is 50 / 200 = 0.25. Content no larger than the view gives 0.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float range = contentSize - viewSize;
    return range > 0 ? (viewMin - contentMin) / range : 0.0f;
}

// The content offset that keeps it covering the view (or pinned to its low edge when smaller).
float ClampedShift(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float high = viewMin;
    // For a view from 0 to 100 and content 300 long, the low edge may lie from -200 to 0: at 30
    // the shift is -30, at -250 it is 50.
    const float low = contentSize > viewSize ? viewMin + viewSize - contentSize : viewMin;
    return std::clamp(contentMin, low, high) - contentMin;
}

}  // namespace

Vector2 ScrollRect::normalizedPosition() const {
    const auto r = Measure(*this, content.get(), viewport.get());
    if (!r) return {0, 0};
    return {Normalized(r->view.x, r->view.width, r->content.x, r->content.width),
            Normalized(r->view.y, r->view.height, r->content.y, r->content.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const auto r = Measure(*this, content.get(), viewport.get());
    if (!r) return;
    const Vector2 before = normalizedPosition();
    RectTransform* c = content.get();
    Vector2 p = c->anchoredPosition();
    const float rangeX = r->content.width - r->view.width;
    const float rangeY = r->content.height - r->view.height;
    // The wanted low edge is the view's low edge less that share of the range, so 1 brings the two
    // high edges together. An axis without range stays put.
    if (rangeX > 0) p.x += (r->view.x - position.x * rangeX - r->content.x) / r->scale;
    if (rangeY > 0) p.y += (r->view.y - position.y * rangeY - r->content.y) / r->scale;
    c->SetAnchoredPosition(p);
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Emit(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::MoveContent(Vector2 screenDelta, bool clamp) {
    const auto r = Measure(*this, content.get(), viewport.get());
    if (!r) return;
    const Vector2 before = normalizedPosition();
    Vector2 shift{horizontal ? screenDelta.x : 0, vertical ? screenDelta.y : 0};
    if (clamp) {
        if (horizontal) {
            shift.x +=
                ClampedShift(r->view.x, r->view.width, r->content.x + shift.x, r->content.width);
        }
        if (vertical) {
            shift.y +=
                ClampedShift(r->view.y, r->view.height, r->content.y + shift.y, r->content.height);
        }
    }
    RectTransform* c = content.get();
    c->SetAnchoredPosition(c->anchoredPosition() + shift / r->scale);
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Emit(after);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    dragging_ = true;
    onBeginDrag.Emit(data);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    MoveContent(data.delta, true);
    onDrag.Emit(data);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    dragging_ = false;
    onEndDrag.Emit(data);
}

}  // namespace pf::ui
