/*
 * Writes a life's number on its label and passes the three drag phases on unfiltered; Game1Manager
 * decides whether this life may move, so a drag on one behind the front also reaches it and is
 * ignored there.
 */
#include "minigames/game1/view/g1_block_event.h"

#include <string>

#include "minigames/game1/view/game1_manager.h"
#include "platform/ui/text.h"

namespace pf::game1 {

void G1BlockEvent::SetNumber(int value) {
    number = value;
    if (ui::Text* label = m_txt_number.get()) label->SetText(std::to_string(value));
}

void G1BlockEvent::OnBeginDrag(const ui::PointerEventData& data) {
    if (Game1Manager* game = manager.get()) game->onBegainDragLife(*this, data);
}

void G1BlockEvent::OnDrag(const ui::PointerEventData& data) {
    if (Game1Manager* game = manager.get()) game->OnDragLife(*this, data);
}

void G1BlockEvent::OnEndDrag(const ui::PointerEventData& data) {
    if (Game1Manager* game = manager.get()) game->OnEndDragLife(*this, data);
}

}  // namespace pf::game1
