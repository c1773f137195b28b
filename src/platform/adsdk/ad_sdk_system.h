#pragma once

#include <memory>

#include "platform/adsdk/ad_sdk.h"
#include "platform/adsdk/simulated_ad_sdk.h"
#include "platform/core/engine_system.h"
#include "platform/core/invariants.h"

namespace pf {
class Engine;
}

namespace pf::adsdk {

// The engine's advertising SDK. Made on first use with the simulated SDK under the settings
// file's "ads" values; the app reconfigures it from its command line, tests replace it.
class AdSdkSystem : public EngineSystem {
public:
    explicit AdSdkSystem(Engine& engine);
    ~AdSdkSystem() override;

    // Only while hasSdk().
    AdSdk& sdk() {
        PF_ASSERT(sdk_ != nullptr, "the advertising SDK is asked for only where there is one");
        return *sdk_;
    }
    bool hasSdk() const { return sdk_ != nullptr; }
    // A new simulated SDK with these settings; what the old one held is gone.
    void Configure(const SimulatedAdSettings& settings);
    // Any SDK in place of the one held; null stands for a platform that has none.
    void Use(std::unique_ptr<AdSdk> sdk);

    void FrameStart() override;

private:
    Engine& engine_;
    std::unique_ptr<AdSdk> sdk_;
};

}  // namespace pf::adsdk
