/*
 * Fills in the two scores and, for either button, closes its own dialog before acting on the
 * manager's static instance.
 */
#include "minigames/game1/view/g1_result.h"

#include <string>

#include "hub/state/global_event_handle.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "minigames/game1/view/game1_manager.h"
#include "platform/ui/text.h"

namespace pf::game1 {

void G1Result::Show(int score, int best) {
    if (ui::Text* label = m_txt_score.get()) label->SetText(std::to_string(score));
    if (ui::Text* label = m_txt_best.get()) label->SetText(std::to_string(best));
}

void G1Result::OnClickAgain() {
    hub::CloseDialog(gameObject());
    if (Game1Manager* game = Game1Manager::instance.get()) game->OnClickAgain();
}

void G1Result::OnClickHome() {
    hub::CloseDialog(gameObject());
    if (Game1Manager* game = Game1Manager::instance.get()) {
        // The manager also settles the board and empties the slot; without one, the hub events
        // below still lead home.
        game->OnClickHome();
    } else {
        hub::GlobalEventHandle::EmitDoGoHome();
        hub::GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
    }
}

}  // namespace pf::game1
