/*
 * Builds a JSON object that describes the state of every skin GM has a status for, keyed by the
 * skin number as text, so two statuses give the keys "1" and "2". It only reads from GM.
 */
#include "hubscene/skins/skin_status.h"

#include <string>
#include <vector>

#include "hub/state/gm.h"

namespace pf::hub {

nlohmann::json DescribeSkins() {
    const GM& gm = GM::GetInstance();
    const std::vector<int> statuses = gm.GetSkinData();
    const int inUse = gm.GetLocalSkinID();
    nlohmann::json skins = nlohmann::json::object();
    for (int id = 1; id <= static_cast<int>(statuses.size()); ++id) {
        const int status = statuses[static_cast<size_t>(id - 1)];
        // Both dates stay JSON null unless the skin is on trial, so the keys are present for every
        // skin.
        nlohmann::json trialStart;
        nlohmann::json trialEnd;
        if (status == SKIN_STATUS_TRIAL) {
            const DateTime start = gm.GetSkinFreeTime(id);
            trialStart = GM::FormatStoredDate(start);
            // The end is worked out from the start date plus SKIN_TRIAL_END_DAYS.
            trialEnd = GM::FormatStoredDate(start.AddDays(SKIN_TRIAL_END_DAYS));
        }
        skins[std::to_string(id)] = {{"status", status},
                                     {"inUse", id == inUse},
                                     {"trialStart", trialStart},
                                     {"trialEnd", trialEnd}};
    }
    return skins;
}

}  // namespace pf::hub
