#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adsdk/ad_sdk.h"

namespace pf {
class AppSettings;
class Engine;
}  // namespace pf

namespace pf::adsdk {

// How the simulated SDK fills its requests.
enum class AdFill { Fill, NoFill, Flaky };
std::optional<AdFill> ParseAdFill(std::string_view name);  // "fill", "nofill", "flaky"
std::string_view AdFillName(AdFill fill);

struct SimulatedAdSettings {
    AdFill fill = AdFill::Fill;
    // Flaky: the share of loads that fail, drawn from `seed`.
    double flakyFailureShare = 0.3;
    std::uint32_t seed = 1;
    double initializeSeconds = 0.5;
    double loadSeconds = 1.0;
    // How long a full-screen advertisement plays before it may close (0: at once).
    double adSeconds = 5.0;
    // Real time on the SDK's thread (the window) instead of the engine's frame clock (headless
    // and tests, so that a seeded run replays exactly).
    bool realTime = false;

    // The "ads" object of the settings file; missing or mistyped values keep these defaults.
    static SimulatedAdSettings FromAppSettings(const AppSettings& settings);
};

// The desktop's stand-in for the phone's advertising SDK: loads complete after a latency on its
// own thread, which raises every event; full-screen advertisements are drawn over everything
// (object "AdOverlay") and banners as a strip at their position. Its receivers run with the
// SDK's lock held: one that called the SDK back would deadlock, so they post to the main thread.
std::unique_ptr<AdSdk> MakeSimulatedAdSdk(Engine& engine, SimulatedAdSettings settings);

}  // namespace pf::adsdk
