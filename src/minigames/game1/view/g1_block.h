#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::game1 {

class Game1Manager;

// One board cell's view (template "Prefabs/G00101"): its number on a tile of the number's
// colour. A tap is the player's move on this cell.
class G1Block : public Component, public ui::PointerClickHandler {
public:
    Ref<Game1Manager> manager;
    Ref<ui::Image> m_img_bg;
    Ref<ui::Text> m_txt_number;
    int index = -1;
    int number = 0;

    void SetNumber(int value);
    void OnPointerClick(const ui::PointerEventData& data) override;
};

}  // namespace pf::game1
