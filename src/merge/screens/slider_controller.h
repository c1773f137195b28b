#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace pf {
class Transform;
}

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

// The page after a drag ends at normalised position `p`, the finger having moved from preX to
// endX: one page on for a leftward drag, one back for a rightward one, none at p <= 0.
int PageAfterDrag(int index, int pageCount, float p, float preX, float endX);

// A horizontal page slider with indicator dots.
class SliderController : public Component, public ui::BeginDragHandler, public ui::EndDragHandler {
public:
    static inline int index = 0;

    Ref<ui::ScrollRect> rect;
    std::vector<float> pages;
    std::vector<Ref<Transform>> points;
    float smooting = 4;
    float targethorizontal = 0;
    bool isDrag = false;
    std::function<void(int, int)> OnPageChanged;
    float startime = 0;
    float delay = 0.1f;
    float preX = 0, endX = 0;

    void Start() override;
    void Update() override;

    void UpdatePages();
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

    static void Reset() { index = 0; }
    static inline const ResetWithEachEngine resetWithEngine{&Reset};

private:
    void ColourDots();
};

}  // namespace pf::merge
