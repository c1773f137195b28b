#include "platform/adsdk/ad_sdk_system.h"

#include <utility>

namespace pf::adsdk {

AdSdkSystem::AdSdkSystem(Engine& engine) : engine_(engine) {}
AdSdkSystem::~AdSdkSystem() = default;
void AdSdkSystem::Configure(const SimulatedAdSettings&) {}
void AdSdkSystem::Use(std::unique_ptr<AdSdk> sdk) {
    sdk_ = std::move(sdk);
}
void AdSdkSystem::FrameStart() {
    if (sdk_) sdk_->FrameStart();
}

}  // namespace pf::adsdk
