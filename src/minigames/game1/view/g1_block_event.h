#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace pf::ui {
class Text;
}

namespace pf::game1 {

class Game1Manager;

// One life's view in the row under the board. The front life can be dragged onto a cell.
class G1BlockEvent : public Component,
                     public ui::BeginDragHandler,
                     public ui::DragHandler,
                     public ui::EndDragHandler {
public:
    Ref<Game1Manager> manager;
    Ref<ui::Text> m_txt_number;
    int slot = 0;
    int number = 0;

    void SetNumber(int value);
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;
};

}  // namespace pf::game1
