#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_events.h"

namespace pf {
class Transform;
}

namespace pf::ui {
class RectTransform;
struct Layout;
}  // namespace pf::ui

namespace pf::hub {

// How the carousel's row is divided: pages of one cell width side by side, centred in the row.
struct PageGrid {
    float cellWidth = 0;
    int columnCount = 0;
};

// A swipeable row of pages, one at a time in the middle. Lengths are in the row's units, which
// are the canvas's reference pixels (1080 x 1920) unless the carousel itself is scaled: pointer
// movement arrives in screen pixels and is divided by the screen's scale before it is compared
// or applied, so a swipe means the same on every screen.
//
// The row (`m_content`) is anchored at the carousel's centre with its pivot on its left edge, so
// a row x of -(m_edge + cell width × i + cell width / 2) puts page i in the middle.
class PageView : public Component,
                 public ui::PointerDownHandler,
                 public ui::PointerClickHandler,
                 public ui::BeginDragHandler,
                 public ui::DragHandler,
                 public ui::EndDragHandler {
public:
    // Beyond this distance from the press, a press is a drag and no longer a tap.
    static constexpr float DRAG_DISTANCE = 30;
    // A swipe this long goes to the next or previous page whatever the row's position.
    static constexpr float PAGE_SWIPE = 120;
    // How far the row follows a drag step beyond the first or last page.
    static constexpr float EDGE_STEP = 2;
    // How much smaller a page is at the carousel's edge than in the middle.
    static constexpr float EDGE_SHRINK = 0.2f;

    // Pixels per second of the snap.
    float m_scrollSpeed = 2000;
    Ref<ui::RectTransform> m_content;
    int pageIdx = 0;
    bool m_isMove = false;
    bool m_isDrag = false;
    PageGrid m_grid;
    // Where the pointer went down for the current drag (screen pixels).
    Vector2 m_startPosition;
    float m_edge = 0;
    std::function<void()> OnDragHandle;
    std::function<void(int)> OnClickHandle;
    // Shows an interstitial advertisement; the scene wires it to the advertising facade.
    std::function<void()> showInterstitial;

    void Awake() override;
    // Works out m_edge, lays out the pages and puts `pageIdx` in the middle.
    void Start() override;
    void LateUpdate() override;

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerClick(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

    // Brings page `idx` (kept within the pages) to the middle: with `isAni` in
    // |distance| / m_scrollSpeed seconds, else at once; then runs `callFunc`.
    void ScrollToPage(int idx, std::function<void()> callFunc = {}, bool isAni = true);
    // The page nearest to the middle for a row at `position`.
    int ConvertToIdx(Vector2 position) const;
    // The row's x that puts page `idx` in the middle.
    float PagePosition(int idx) const;
    int pageCount() const { return m_grid.columnCount > 0 ? m_grid.columnCount : 0; }

    // Places the row's children as the grid's cells, in order (the first at the left).
    void LayOutPages();
    // Scales each page by its distance from the carousel's middle.
    void ScalePages();

private:
    float RowWidth() const;
    // The margin left and right of the pages in the row.
    void MeasureEdge();
    // Screen pixels per unit of the row's position.
    float PointerScale() const;
    void Click();

    Tween snap_;
};

// A carousel element in `parent` (taking presses over its whole area) with its row "content",
// `pageCount` cells of `cellWidth` wide, full height; pages go under `m_content`.
PageView* AddPageView(Transform* parent, const std::string& name, const ui::Layout& layout,
                      float cellWidth, int pageCount);

}  // namespace pf::hub
