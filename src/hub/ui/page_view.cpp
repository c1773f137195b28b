/*
 * Turns drags on a row of pages into movement of that row, and snaps it to one page on release.
 * PagePosition and ConvertToIdx translate between page indices and row positions, both relying on
 * the margin from MeasureEdge, so that margin must be measured before pages are laid out or
 * scrolled. Each release passes through ScrollToPage, which sets pageIdx and owns the snap tween.
 * While m_isMove is set, LateUpdate rescales the pages every frame; the end of a scroll clears it
 * after which one last scaling is done.
 */
#include "hub/ui/page_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {

void PageView::Awake() {
    MeasureEdge();
}

void PageView::Start() {
    // Again now that the canvas has laid the row out.
    MeasureEdge();
    LayOutPages();
    ScrollToPage(pageIdx, {}, false);
}

void PageView::LateUpdate() {
    // After the frame's tweens moved the row.
    if (m_isMove) ScalePages();
}

void PageView::MeasureEdge() {
    // A row 3440 wide with three cells of 1080 leaves (3440 - 3240) / 2 = 100 on each side.
    m_edge = (RowWidth() - m_grid.cellWidth * static_cast<float>(pageCount())) / 2;
}

float PageView::RowWidth() const {
    const ui::RectTransform* row = m_content.get();
    if (row == nullptr) return 0;
    const auto rect = ui::ScreenRectOf(*row->gameObject());
    const auto scale = ui::ScreenScaleOf(*row->gameObject());
    // Dividing the screen width by the scale gives row units. Without a usable screen rectangle,
    // sizeDelta stands in, which equals the width only while the row's left and right anchors
    // coincide.
    if (rect && scale && *scale > 0) return rect->width / *scale;
    return row->sizeDelta.x;
}

float PageView::PointerScale() const {
    const ui::RectTransform* row = m_content.get();
    // The parent's scale is used because the row's position is measured in its parent's units. The
    // fallback of 1 keeps the callers' divisions valid.
    const Transform* parent = row != nullptr ? row->transform()->parent() : nullptr;
    const auto scale =
        parent != nullptr ? ui::ScreenScaleOf(*parent->gameObject()) : std::optional<float>{};
    return scale && *scale > 0 ? *scale : 1.0f;
}

float PageView::PagePosition(int idx) const {
    // With no margin and cells of 1080, page 0 sits at -540 and page 2 at -2700, so higher pages
    // mean a smaller x.
    return -(m_edge + m_grid.cellWidth * static_cast<float>(idx) + m_grid.cellWidth / 2);
}

int PageView::ConvertToIdx(Vector2 position) const {
    if (m_grid.cellWidth <= 0 || pageCount() == 0) return 0;
    // This inverts PagePosition. With no margin and cells of 1080, x = -2200 gives (2200 - 540) /
    // 1080 = 1.54, which rounds to page 1 + 1 = 2.
    const float offset = (-position.x - m_edge - m_grid.cellWidth / 2) / m_grid.cellWidth;
    return std::clamp(static_cast<int>(std::lround(offset)), 0, pageCount() - 1);
}

void PageView::LayOutPages() {
    const ui::RectTransform* row = m_content.get();
    if (row == nullptr) return;
    int i = 0;
    for (Transform* child : row->transform()->children()) {
        auto* page = child->gameObject()->GetComponent<ui::RectTransform>();
        if (page == nullptr) continue;
        page->anchorMin.x = 0;
        page->anchorMax.x = 0;
        page->sizeDelta.x = m_grid.cellWidth;
        // Adding the pivot makes the page fill its cell wherever its pivot lies: page 1 with pivot
        // 0.5 and no margin goes to 1080 × 1.5 = 1620. Children without a RectTransform do not
        // advance the index, so they leave no gap.
        const float x = m_edge + m_grid.cellWidth * (static_cast<float>(i) + page->pivot.x);
        page->SetAnchoredPosition({x, page->anchoredPosition().y});
        ++i;
    }
}

void PageView::ScalePages() {
    const ui::RectTransform* row = m_content.get();
    const auto view = ui::ScreenRectOf(*gameObject());
    if (row == nullptr || !view || view->width <= 0) return;
    const float middle = view->x + view->width / 2;
    const float half = view->width / 2;
    for (Transform* child : row->transform()->children()) {
        const auto* page = child->gameObject()->GetComponent<ui::RectTransform>();
        const auto rect = ui::ScreenRectOf(*child->gameObject());
        if (page == nullptr || !rect) continue;
        // The pivot stays put while the page scales.
        const float x = rect->x + rect->width * page->pivot.x - middle;
        // Both lengths are screen pixels, so their ratio needs no conversion. A page halfway to
        // the edge gets 1 - 0.2 × 0.5 = 0.9, and the cap keeps pages at or beyond the edge at 0.8.
        const float scale = 1 - EDGE_SHRINK * std::min(std::abs(x), half) / half;
        child->SetLocalScale({scale, scale, 1});
    }
}

void PageView::OnPointerDown(const ui::PointerEventData& /*data*/) {
    // A new press is a tap until it moves far enough.
    m_isDrag = false;
}

void PageView::OnBeginDrag(const ui::PointerEventData& data) {
    // A snap still running would pull the row against the finger.
    snap_.Kill();
    m_isMove = true;
    m_isDrag = false;
    m_startPosition = data.pressPosition;
}

void PageView::OnDrag(const ui::PointerEventData& data) {
    ui::RectTransform* row = m_content.get();
    if (row == nullptr) return;
    const float scale = PointerScale();
    // Once set, the flag stays set for the rest of the drag, even if the pointer returns to where
    // it started.
    if (Vector2::Distance(data.position, m_startPosition) / scale > DRAG_DISTANCE) m_isDrag = true;
    float dx = data.delta.x / scale;
    Vector2 position = row->anchoredPosition();
    const bool beyondFirst = position.x > PagePosition(0);
    const bool beyondLast = position.x < PagePosition(std::max(pageCount() - 1, 0));
    // The test looks at the position before this step, so the limit applies to steps taken while
    // the row is already outside the range, in either direction.
    if (beyondFirst || beyondLast) dx = std::clamp(dx, -EDGE_STEP, EDGE_STEP);
    position.x += dx;
    row->SetAnchoredPosition(position);
    if (OnDragHandle) OnDragHandle();
}

void PageView::OnEndDrag(const ui::PointerEventData& data) {
    const ui::RectTransform* row = m_content.get();
    if (row == nullptr) return;
    const float moved = (data.position.x - m_startPosition.x) / PointerScale();
    int idx = ConvertToIdx(row->anchoredPosition());
    // A long swipe counts from pageIdx, not from the nearest page: moving right by 150 on page 1
    // goes to page 0. Shorter moves keep the nearest page found above.
    if (moved >= PAGE_SWIPE) {
        idx = std::max(pageIdx - 1, 0);
    } else if (moved <= -PAGE_SWIPE) {
        idx = std::min(pageIdx + 1, pageCount() - 1);
    }
    ScrollToPage(idx, {}, true);
    // The event system turns a press into a drag sooner than the carousel does; a press that
    // stayed within the carousel's drag distance and ended over it is still a tap.
    const auto view = ui::ScreenRectOf(*gameObject());
    if (!m_isDrag && view && view->Contains(data.position)) Click();
}

void PageView::OnPointerClick(const ui::PointerEventData& /*data*/) {
    if (!m_isDrag) Click();
}

void PageView::Click() {
    if (OnClickHandle) OnClickHandle(0);
    // A missing session count reads as 0, so no interstitial is shown until the stored count
    // reaches 2.
    if (PlayerPrefs::GetInt("sessioncount", 0) >= 2 && showInterstitial) showInterstitial();
}

void PageView::ScrollToPage(int idx, std::function<void()> callFunc, bool isAni) {
    ui::RectTransform* row = m_content.get();
    // The inner max keeps the upper bound from falling below 0 when there are no pages, since
    // std::clamp needs ordered bounds.
    idx = std::clamp(idx, 0, std::max(pageCount() - 1, 0));
    // Set before the animation ends, so a swipe made during a snap counts from the page being
    // approached.
    pageIdx = idx;
    snap_.Kill();
    if (row == nullptr) return;
    const float target = PagePosition(idx);
    const float distance = std::abs(target - row->anchoredPosition().x);
    // A speed of zero or less also takes this path, because the duration below divides by it.
    if (!isAni || m_scrollSpeed <= 0) {
        row->SetAnchoredPosition({target, row->anchoredPosition().y});
        m_isMove = false;
        ScalePages();
        if (callFunc) callFunc();
        return;
    }
    m_isMove = true;
    // The tween can outlive the carousel, so it holds a reference that is checked on completion;
    // if the carousel is gone, callFunc does not run.
    const Ref<PageView> self(this);
    // At the default speed, a distance of 1080 takes 1080 / 2000 = 0.54 seconds.
    snap_ = DOLocalMoveX(row->transform(), target, distance / m_scrollSpeed)
                .OnComplete([self, callFunc = std::move(callFunc)] {
                    PageView* view = self.get();
                    if (view == nullptr) return;
                    view->m_isMove = false;
                    // With m_isMove cleared, LateUpdate no longer scales, so the final position is
                    // applied here.
                    view->ScalePages();
                    if (callFunc) callFunc();
                });
}

PageView* AddPageView(Transform* parent, const std::string& name, const ui::Layout& layout,
                      float cellWidth, int pageCount) {
    GameObject* view = ui::AddElement(parent, name, layout);
    // Invisible, so a press between or beside the pages still moves the row.
    auto* area = view->AddComponent<ui::Image>();
    // The image is there to receive presses, not to be seen.
    area->SetColor(Color::Clear());
    // The left-edge pivot is what PagePosition counts from, and the width is exactly the sum of
    // the cells.
    GameObject* row = ui::AddElement(
        view->transform(), "content",
        {{0.5f, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {cellWidth * static_cast<float>(pageCount), 0}});
    return view->AddComponent<PageView>([&](PageView& pages) {
        pages.m_content = row->GetComponent<ui::RectTransform>();
        pages.m_grid = {cellWidth, pageCount};
    });
}

}  // namespace pf::hub
