#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/engine_context.h"

namespace pf::hub {

// Where the hub's advertisements come from.
enum class AdsPath {
    // The phone's Java advertising classes, through the engine's Java bridge.
    Java,
    // The simulated advertisement dialog: the desktop's way, and this build's default.
    Simulator,
};

// The hub's door to the two advertising networks. On the Java path every call goes to the
// network's helper class of the app's Java advertising package ("FacebookHelper" for the first,
// "IronsourceHelper" for the second), fetched through its static getInstance; on the simulator
// path a show call opens "Prefabs/ADSimulator". A show call stores its callbacks in
// JavaInvokeCShape, which runs one of them when the answer comes.
class AdsUtil {
public:
    static constexpr const char* kFirstNetworkClass = "FacebookHelper";
    static constexpr const char* kSecondNetworkClass = "IronsourceHelper";
    // The settings file's key of the Java advertising package, and its built-in value.
    static constexpr const char* kPackageSetting = "hub.javaAdsPackage";
    static constexpr const char* kDefaultPackage = "com.pebblefort.app.ads";

    static void SetPath(AdsPath path) { path_ = path; }
    static AdsPath path() { return path_; }
    // The fully qualified Java class of a network's helper.
    static std::string JavaClassName(const char* helperClass);

    static bool isRewardAdsLoaded();
    static void showRewardAds(std::function<void()> complete, std::function<void()> cancel);
    static void LoadRewardAds();
    static bool isInsertAdsLoaded();
    static void showInsertAds(std::function<void()> complete, std::function<void()> cancel);
    static void LoadInsertAds();

    static bool isRewardISAdsLoaded();
    static void showRewardISAds(std::function<void()> complete, std::function<void()> cancel);
    static void LoadRewardISAds();
    static bool isInsertISAdsLoaded();
    static void showInsertISAds(std::function<void()> complete, std::function<void()> cancel);
    static void LoadInsertISAds();

    // For the dump: whether the simulated advertisement is on screen, and its counter.
    static bool SimulatorOpen();
    static std::optional<int> SimulatorCounter();

private:
    static bool IsLoaded(const char* helperClass, const char* method);
    static void Show(const char* helperClass, const char* method, std::function<void()> complete,
                     std::function<void()> cancel);
    static void Load(const char* helperClass, const char* method);

    static void ResetStatics() { path_ = AdsPath::Simulator; }
    static inline AdsPath path_ = AdsPath::Simulator;
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};
};

}  // namespace pf::hub
