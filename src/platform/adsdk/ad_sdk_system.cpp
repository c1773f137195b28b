#include "platform/adsdk/ad_sdk_system.h"

#include <utility>

#include "platform/app/app_settings.h"
#include "platform/core/engine.h"

namespace pf::adsdk {

AdSdkSystem::AdSdkSystem(Engine& engine)
    : engine_(engine),
      sdk_(MakeSimulatedAdSdk(
          engine, SimulatedAdSettings::FromAppSettings(engine.GetSystem<AppSettings>()))) {}

AdSdkSystem::~AdSdkSystem() = default;

void AdSdkSystem::Configure(const SimulatedAdSettings& settings) {
    // The old SDK takes its views and its thread with it before the new one draws.
    sdk_.reset();
    sdk_ = MakeSimulatedAdSdk(engine_, settings);
}

void AdSdkSystem::Use(std::unique_ptr<AdSdk> sdk) {
    sdk_.reset();
    sdk_ = std::move(sdk);
}

void AdSdkSystem::FrameStart() {
    if (sdk_) sdk_->FrameStart();
}

}  // namespace pf::adsdk
