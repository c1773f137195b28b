/*
 * Registers the templates of the hub's dialogs with the engine and connects the finish dialog's
 * video reward to the advertising manager.
 */
#include "hubscene/dialogs/register_hub_dialogs.h"

#include "ads/ad_manager.h"
#include "hubscene/dialogs/confirm.h"
#include "hubscene/dialogs/finish.h"
#include "hubscene/dialogs/level_up.h"
#include "hubscene/dialogs/log_panel.h"
#include "hubscene/dialogs/pause.h"
#include "hubscene/dialogs/setting.h"

namespace pf::hub {

void RegisterHubDialogs(Engine& engine) {
    RegisterConfirmTemplates(engine);
    RegisterPauseTemplate(engine);
    RegisterSettingTemplates(engine);
    RegisterLevelUpTemplate(engine);
    RegisterFinishTemplates(engine);
    RegisterLogTemplate(engine);
    // The pending reward type is cleared before the game resumes, so it is already reset when
    // watchandresume runs. Without a manager the resume still goes ahead.
    ads::AdManager::rewardActions[ads::AdManager::kRewardFinishDialog] = [] {
        if (ads::AdManager* manager = ads::AdManager::Instance()) {
            manager->rewardtype = ads::AdManager::kRewardNone;
        }
        Finish::watchandresume();
    };
}

}  // namespace pf::hub
