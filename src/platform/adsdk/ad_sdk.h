#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::adsdk {

// The kinds of advertisement the SDK serves.
enum class AdKind {
    Banner,
    Interstitial,
    InterstitialOnlyText,
    Rewarded,
    RewardedInterstitial,
    AppOpen
};

// "banner", "interstitial", "interstitialOnlyText", "rewarded", "rewardedInterstitial", "appOpen".
std::string_view AdKindName(AdKind kind);
// What a player reads on a full-screen advertisement: "Interstitial", "Rewarded video", ...
std::string_view AdKindTitle(AdKind kind);
bool IsFullScreen(AdKind kind);
bool IsRewardedKind(AdKind kind);

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };
enum class ChildDirectedTreatment { Unspecified, True, False };

// Applies to every request after it is set.
struct RequestConfiguration {
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

// One load request.
struct AdRequest {
    std::vector<std::string> keywords;
};

// The SDK's error codes.
enum class AdErrorCode : int {
    InternalError = 0,
    InvalidRequest = 1,
    NetworkError = 2,
    NoFill = 3
};

struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
};

// A paid event's value: micros of the currency.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdapterStatus {
    bool ready = false;
    std::string description;
};
// Mediation adapters by class name.
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

// The callbacks of one advertisement. Every one is raised on the SDK's own thread, never on the
// main thread: a receiver that touches game state hands the work to the main thread
// (engine.mainThread().Post). None is raised after Destroy of its advertisement has returned.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    // The full-screen advertisement is on screen ("opening"). A banner raises no such event when
    // shown, only its impression and paid events.
    std::function<void()> onPresented;
    // The viewer closed it ("closed").
    std::function<void()> onDismissed;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onImpression;
    std::function<void(const AdValue&)> onPaid;
    // Rewarded kinds, only when watched to the end.
    std::function<void(const AdReward&)> onEarnedReward;
};

using AdHandle = std::uint64_t;
inline constexpr AdHandle kNoAd = 0;

struct AdOptions {
    BannerPosition bannerPosition = BannerPosition::Bottom;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

// What the full-screen advertisement on screen shows.
struct OverlayState {
    AdKind kind = AdKind::Interstitial;
    double secondsLeft = 0;
    bool canClose = false;
};

// One advertisement as the inspector lists it.
struct AdListing {
    AdHandle handle = kNoAd;
    AdKind kind = AdKind::Banner;
    std::string unitId;
    std::string state;  // "created", "loading", "loaded", "failed", "showing", "shown", ...
};

// The phone's advertising SDK as the game uses it. Every call is made on the main thread; the
// events come from the SDK's own thread (see AdEvents).
class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void SetRequestConfiguration(RequestConfiguration configuration) = 0;
    // Starts the SDK; `onComplete` is raised on the SDK's thread with the adapters' states.
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
    // The second network's SDK, which is only initialised.
    virtual void InitializeSecondNetwork() = 0;
    virtual bool IsSecondNetworkInitialized() const = 0;

    // A new advertisement object of a kind for a unit; nothing is loaded yet.
    virtual AdHandle Create(AdKind kind, const std::string& unitId, AdEvents events,
                            AdOptions options = {}) = 0;
    // Loads it; onLoaded or onFailedToLoad follows after the SDK's latency.
    virtual void Load(AdHandle ad, const AdRequest& request) = 0;
    virtual bool IsLoaded(AdHandle ad) const = 0;
    // A banner becomes visible; a full-screen kind covers the screen until the viewer closes
    // it. Showing what is not loaded, or was shown already, raises onFailedToShow.
    virtual void Show(AdHandle ad) = 0;
    // A banner is hidden, still loaded.
    virtual void Hide(AdHandle ad) = 0;
    virtual void SetBannerPosition(AdHandle ad, BannerPosition position) = 0;
    // The object goes; no event of it is raised after this returns. Unknown handles are ignored.
    virtual void Destroy(AdHandle ad) = 0;

    // A developer panel listing every advertisement and its state.
    virtual void OpenAdInspector() = 0;
    virtual std::vector<AdListing> Listings() const = 0;
    // The full-screen advertisement on screen, if any.
    virtual std::optional<OverlayState> Overlay() const = 0;
    // Whether a banner is on screen.
    virtual bool IsBannerShowing() const = 0;

    // The start of a frame, before the main-thread queue is drained: an SDK whose events are
    // timed on the frame clock raises everything due by now, so it is in the queue this frame.
    virtual void FrameStart() {}
};

}  // namespace pf::adsdk
