/*
 * Puts the hub's questions and requests to the chosen source of advertisements. The public
 * functions for each network only fix a helper class and a method name; IsLoaded, Show and Load do
 * the work and are where the two paths part. On the Java path they call the helper's method by
 * name, while on the simulator path class and method make no difference. A show request hands its
 * callbacks to JavaInvokeCShape first, since the answer arrives there and not as a return value.
 */
#include "hub/timer/ads_util.h"

#include <utility>

#include "hub/timer/ad_simulator.h"
#include "hub/timer/java_invoke_cshape.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/javabridge/java_bridge.h"
#include "platform/log/log.h"

namespace pf::hub {
namespace {

// Both helpers are called by these same names, which go to Java as strings, so odd spellings such
// as "Vedio" must match the Java side exactly.
constexpr const char* kRewardLoaded = "isRewardVedioAdLoaded";
constexpr const char* kRewardShow = "showRewardVideoAds";
constexpr const char* kRewardLoad = "loadRewardVedioAds";
constexpr const char* kInsertLoaded = "isInsertAdLoaded";
constexpr const char* kInsertShow = "showInsertAds";
constexpr const char* kInsertLoad = "loadInsertAds";

java::JavaObject Helper(const char* helperClass) {
    return java::JavaClass(AdsUtil::JavaClassName(helperClass))
        .CallStatic("getInstance")
        .AsObject();
}

}  // namespace

std::string AdsUtil::JavaClassName(const char* helperClass) {
    const std::string package =
        Engine::current().GetSystem<AppSettings>().GetString(kPackageSetting, kDefaultPackage);
    // An empty package leaves the bare class name, without a leading dot.
    return package.empty() ? std::string(helperClass) : package + "." + helperClass;
}

bool AdsUtil::IsLoaded(const char* helperClass, const char* method) {
    if (path_ == AdsPath::Simulator) {
        // The simulator always has an advertisement ready, except while it shows one: like a
        // network's, a loaded advertisement is used up by showing it.
        return !SimulatorOpen();
    }
    const java::JavaValue answer = Helper(helperClass).Call(method);
    // An answer that is not a boolean counts as not loaded.
    const bool* loaded = answer.get_if<bool>();
    return loaded != nullptr && *loaded;
}

void AdsUtil::Show(const char* helperClass, const char* method, std::function<void()> complete,
                   std::function<void()> cancel) {
    if (path_ == AdsPath::Simulator && SimulatorOpen()) {
        // One simulated advertisement at a time: the one on screen keeps its callbacks, and this
        // request is answered at once as not watched.
        Log::Warning("AdsUtil: an advertisement is already on screen; this one is not shown");
        if (cancel) cancel();
        return;
    }
    // Stored before the advertisement starts, so an answer that comes right away finds them, and
    // after the check above, so a refused request leaves the callbacks of the one on screen alone.
    JavaInvokeCShape::GetOrCreate().SetAdsCallbacks(std::move(complete), std::move(cancel));
    if (path_ == AdsPath::Simulator) {
        ADSimulator::Open();
        return;
    }
    Helper(helperClass).Call(method);
}

void AdsUtil::Load(const char* helperClass, const char* method) {
    // The simulator needs no loading.
    if (path_ == AdsPath::Simulator) return;
    Helper(helperClass).Call(method);
}

bool AdsUtil::isRewardAdsLoaded() {
    return IsLoaded(kFirstNetworkClass, kRewardLoaded);
}
void AdsUtil::showRewardAds(std::function<void()> complete, std::function<void()> cancel) {
    Show(kFirstNetworkClass, kRewardShow, std::move(complete), std::move(cancel));
}
void AdsUtil::LoadRewardAds() {
    Load(kFirstNetworkClass, kRewardLoad);
}
bool AdsUtil::isInsertAdsLoaded() {
    return IsLoaded(kFirstNetworkClass, kInsertLoaded);
}
void AdsUtil::showInsertAds(std::function<void()> complete, std::function<void()> cancel) {
    Show(kFirstNetworkClass, kInsertShow, std::move(complete), std::move(cancel));
}
void AdsUtil::LoadInsertAds() {
    Load(kFirstNetworkClass, kInsertLoad);
}

// The functions with IS in their name ask the second network and otherwise match the ones above,
// down to the method names.
bool AdsUtil::isRewardISAdsLoaded() {
    return IsLoaded(kSecondNetworkClass, kRewardLoaded);
}
void AdsUtil::showRewardISAds(std::function<void()> complete, std::function<void()> cancel) {
    Show(kSecondNetworkClass, kRewardShow, std::move(complete), std::move(cancel));
}
void AdsUtil::LoadRewardISAds() {
    Load(kSecondNetworkClass, kRewardLoad);
}
bool AdsUtil::isInsertISAdsLoaded() {
    return IsLoaded(kSecondNetworkClass, kInsertLoaded);
}
void AdsUtil::showInsertISAds(std::function<void()> complete, std::function<void()> cancel) {
    Show(kSecondNetworkClass, kInsertShow, std::move(complete), std::move(cancel));
}
void AdsUtil::LoadInsertISAds() {
    Load(kSecondNetworkClass, kInsertLoad);
}

bool AdsUtil::SimulatorOpen() {
    // ADSimulator::Close empties instance before it answers, so a callback run by that answer
    // already gets false here and may show the next advertisement.
    return static_cast<bool>(ADSimulator::instance);
}

std::optional<int> AdsUtil::SimulatorCounter() {
    return ADSimulator::OpenCounter();
}

}  // namespace pf::hub
