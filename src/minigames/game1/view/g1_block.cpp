/*
 * Shows one cell's number with its tile colour and hands a tap to the manager together with the
 * block itself, whose index says which cell was meant; unset references are skipped.
 */
#include "minigames/game1/view/g1_block.h"

#include <string>

#include "minigames/game1/view/game1_look.h"
#include "minigames/game1/view/game1_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::game1 {

void G1Block::SetNumber(int value) {
    number = value;
    if (ui::Text* label = m_txt_number.get()) label->SetText(std::to_string(value));
    if (ui::Image* tile = m_img_bg.get()) tile->SetColor(look::CellColor(value));
}

void G1Block::OnPointerClick(const ui::PointerEventData& /*data*/) {
    if (Game1Manager* game = manager.get()) game->OnClickBlock(*this);
}

}  // namespace pf::game1
