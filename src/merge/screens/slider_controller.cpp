/*
 * Turns a horizontal scroll view into pages that settle into place after a drag. UpdatePages
 * spreads the active children over the scroll range 0 to 1, OnEndDrag picks a page and its target
 * position, and Update eases the view there while no finger is dragging. The page index is static,
 * so it is shared between sliders and outlives any one of them.
 */
#include "merge/screens/slider_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace pf::merge {

using ui::RectTransform;

int PageAfterDrag(int index, int pageCount, float p, float preX, float endX) {
    // With 3 pages, a drag from 300 to 120 takes index 1 to 2, and index 2 stays at 2. The inner
    // max keeps the upper limit at 0 when there are no pages. Equal positions fall through and
    // keep the page.
    if (p > 0 && endX < preX) return std::min(index + 1, std::max(pageCount - 1, 0));
    if (p > 0 && endX > preX) return std::max(index - 1, 0);
    return index;
}

void SliderController::Start() {
    rect = gameObject()->GetComponent<ui::ScrollRect>();
    points.clear();
    if (GameObject* dots = GameObject::Find("Point")) {
        // Takes at most three dots, or fewer if "Point" has fewer children. Without that object
        // the list stays empty and paging still works.
        for (int i = 0; i < 3 && i < dots->transform()->childCount(); ++i) {
            points.emplace_back(dots->transform()->GetChild(i));
        }
    }
    ColourDots();
    startime = Time::time();
}

void SliderController::ColourDots() {
    for (size_t i = 0; i < points.size(); ++i) {
        Transform* dot = points[i].get();
        if (dot == nullptr) continue;
        const Color c =
            static_cast<int>(i) == index ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
        if (auto* image = dot->gameObject()->GetComponent<ui::Image>()) image->SetColor(c);
    }
}

void SliderController::UpdatePages() {
    ui::ScrollRect* view = rect.get();
    RectTransform* contentRect = view != nullptr ? view->content.get() : nullptr;
    Transform* content = contentRect != nullptr ? contentRect->transform() : nullptr;
    if (content == nullptr) return;
    int n = 0;
    for (Transform* child : content->children()) {
        if (child->gameObject()->activeSelf()) ++n;
    }
    // Rebuilds only when the number of active children changes; if none is active, the earlier
    // pages are kept.
    if (n == 0 || n == static_cast<int>(pages.size())) return;
    pages.clear();
    // Four pages give 0, 0.333, 0.667 and 1. A single page gets 0, which avoids dividing by zero.
    for (int i = 0; i < n; ++i) pages.push_back(n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f);
}

void SliderController::Update() {
    UpdatePages();
    ui::ScrollRect* view = rect.get();
    if (view == nullptr || isDrag || pages.empty()) return;
    const float p = view->horizontalNormalizedPosition();
    // With smooting at 4, a 0.016 s frame covers 6.4% of the remaining distance. A 0.5 s frame
    // would give a factor of 2, and the clamp to 1 stops it from overshooting the target.
    view->SetHorizontalNormalizedPosition(
        p + (targethorizontal - p) * std::clamp(Time::deltaTime() * smooting, 0.0f, 1.0f));
}

void SliderController::OnBeginDrag(const ui::PointerEventData& data) {
    isDrag = true;
    preX = data.position.x;
}

void SliderController::OnEndDrag(const ui::PointerEventData& data) {
    isDrag = false;
    endX = data.position.x;
    ui::ScrollRect* view = rect.get();
    // Without a view the position counts as 0, for which PageAfterDrag keeps the page.
    const float p = view != nullptr ? view->horizontalNormalizedPosition() : 0.0f;
    index = PageAfterDrag(index, static_cast<int>(pages.size()), p, preX, endX);
    if (!pages.empty()) {
        // The shared index may come from a slider with more pages, so it is brought into range
        // before the lookup.
        index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
        targethorizontal = pages[static_cast<size_t>(index)];
    }
    ColourDots();
}

}  // namespace pf::merge
