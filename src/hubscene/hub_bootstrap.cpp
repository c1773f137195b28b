/*
 * Brings up the hub's services in a fixed order on waking, then ticks the global timer once per
 * frame.
 */
#include "hubscene/hub_bootstrap.h"

#include "hub/rewards/rewards.h"
#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/timer/ads_manager.h"
#include "hub/timer/global_timer.h"
#include "platform/app/application.h"

namespace pf::hub {
namespace {
constexpr int kHubFrameRate = 60;
}

void HubBootstrap::Awake() {
    Application::SetTargetFrameRate(kHubFrameRate);
    Configs::LoadConfig();
    GM::GetInstance().Init();
    GlobalTimer::Initialize();
    AdsManager::Initialize();
    InitializeRewards();
}

void HubBootstrap::Update() {
    // Depends on Awake having already initialized the timer.
    GlobalTimer::GetInstance().Update();
}

}  // namespace pf::hub
