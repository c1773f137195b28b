/*
 * Empties the hub's static events together, so listeners do not carry over between engines.
 */
#include "hub/state/global_event_handle.h"

namespace pf::hub {

// An event added to the class needs its own line here.
void GlobalEventHandle::Clear() {
    OnRefreshTaskHandle.Clear();
    OnRefreshAchiveHandle.Clear();
    OnRefreshMaxScoreHandle.Clear();
    DoTransiformSkin.Clear();
    GetDiamondHandle.Clear();
    ConsumeDiamondHandle.Clear();
    AddExpHandle.Clear();
    DoClickBottom.Clear();
    DoGoHome.Clear();
    DoUseProps.Clear();
    AdsHandle.Clear();
    OnClickPageButtonHandle.Clear();
    DoRefreshCheckPoint.Clear();
    AddTaskHandle.Clear();
}

}  // namespace pf::hub
