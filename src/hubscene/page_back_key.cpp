/*
 * Checks the back key every frame, falling back to a return to "main" when no action is set.
 */
#include "hubscene/page_back_key.h"

#include "hub/state/global_event_handle.h"
#include "hub/ui/utils.h"

namespace pf::hub {

void PageBackKey::Update() {
    Utils::BackListener(
        gameObject(),
        action ? action : [] { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); });
}

}  // namespace pf::hub
