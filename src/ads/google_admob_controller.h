#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "crosspromo/fetch_notifier.h"
#include "platform/adsdk/ad_sdk.h"
#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"

namespace pf::ads {

// The state of one advertisement kind.
enum class eEventResult {
    none = 0,
    failed = 1,
    loaded = 2,
    closed = 3,
    failedToLoad = 4,
    failedToShow = 5,
    rewarded = 6,
    opening = 7,
    requested = 8
};
// "none", "failed", "loaded", "closed", "failedToLoad", ...
std::string_view EventResultName(eEventResult result);

// Owns the app's advertisements through the advertising SDK: keeps every kind loaded with one
// small state machine per kind, retries failed loads after a per-kind delay, shows a kind when
// the facade asks and reports paid rewards to it. Starts only when the remote settings allow it.
// Kept across scene loads; a second one destroys itself when it wakes. The SDK raises its events
// on its own thread; each is handed to the main thread before it touches any state. Publishes
// the dump section "ads".
class GoogleAdMobController : public Component {
public:
    static inline Ref<GoogleAdMobController> instance;

    // Unit identifiers (settings).
    static inline std::string android_App_Id, android_Banner_Id, android_Interstitial_Id,
        android_Interstitial_Id_Only_Text, android_Rewarded_Interstitial_Id, android_Rewarded_Id,
        android_OpenAd_Id;
    static inline std::string ios_App_Id, ios_Banner_Id, ios_Interstitial_Id,
        ios_Interstitial_Id_Only_Text, ios_Rewarded_Interstitial_Id, ios_Rewarded_Id, ios_OpenAd_Id;

    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // Scene settings, set before Awake.
    bool useTestAds = false;
    bool requestOnlyText = true;
    bool requestRVI = true;
    adsdk::BannerPosition bannerPos = adsdk::BannerPosition::Bottom;
    // The test units that replace the real ones under useTestAds (settings).
    std::string testBannerId, testInterstitialId, testInterstitialOnlyTextId,
        testRewardedInterstitialId, testRewardedId, testOpenAdId;
    // The one keyword of every load request, and the test devices (settings).
    std::string requestKeyword;
    std::string testDeviceId;
    // The app's version, compared with the settings' disableAdsVersions.
    std::string appVersion;

    bool disableAds = false;
    bool isShowingAppOpenAd = false;
    bool isBannerVisible = false;
    bool initialized = false;
    eEventResult resultBanner = eEventResult::none, resultInt = eEventResult::none,
                 resultIntOT = eEventResult::none, resultIRV = eEventResult::none,
                 resultRV = eEventResult::none, resultOpenAd = eEventResult::none;

    // The SDK's objects of the six kinds (kNoAd when there is none).
    adsdk::AdHandle appOpenAd = adsdk::kNoAd, bannerView = adsdk::kNoAd,
                    interstitialAd = adsdk::kNoAd, interstitalAdOT = adsdk::kNoAd,
                    rewardedAd = adsdk::kNoAd, rewardedInterstitialAd = adsdk::kNoAd;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void ServerCallBack(const std::string& msg);
    void StartAds();
    adsdk::AdRequest CreateAdRequest() const;

    void ShowBanner();
    void ShowBanner(adsdk::BannerPosition adPosition);
    void DoBannerAction();
    void RequestBannerAd();
    void OnAdBanner(const std::string& id);

    void ShowInterstitialAd();
    void DoActionInt();
    void RequestAndLoadInterstitialAd();
    void OnAdInt(const std::string& id);

    void ShowInterstitialAdOnlyText();
    void DoActionIntOT();
    void RequestAndLoadInterstitialAdOnlyText();

    void ShowRewardedAd();
    void DoActionRV();
    void RequestAndLoadRewardedAd();
    void OnAdRV(const std::string& id);

    void ShowRewardedInterstitialAd();
    void DoActionIRV();
    void RequestAndLoadRewardedInterstitialAd();
    void OnAdIRV(const std::string& id);

    void ShowAppOpenAd();
    void RequestAndLoadAppOpenAd();
    bool IsOpenAdAvailable() const;

    void OpenAdInspector();

    // The banner goes; the next ShowBanner loads a new one (the facade's HideBanner).
    void DestroyBanner();

private:
    struct RequestCount {
        int loads = 0;
        int shows = 0;
    };

    adsdk::AdSdk& sdk() const;
    bool HasSdk() const;
    // The SDK's events for one of our objects: each only posts to the main thread, where the
    // work runs if this controller still lives and the object is still ours (an event posted
    // just before its object was destroyed finds it gone and is dropped).
    adsdk::AdEvents EventsFor(adsdk::AdKind kind, const std::shared_ptr<adsdk::AdHandle>& ad);
    adsdk::AdHandle CreateAd(adsdk::AdKind kind, const std::string& unitId,
                             adsdk::AdOptions options = {});
    void LoadAd(adsdk::AdKind kind, adsdk::AdHandle ad);
    void ShowAd(adsdk::AdKind kind, adsdk::AdHandle ad);
    // Destroys `ad` (when ours) and sets it to kNoAd.
    void DestroyAd(adsdk::AdHandle& ad);
    bool Owns(adsdk::AdHandle ad) const;
    bool IsShowing(adsdk::AdHandle ad) const;
    // A show of `ad` ended (closed or failed); an object replaced while on screen goes now.
    void ShowEnded(adsdk::AdHandle ad, adsdk::AdHandle current);
    void OnSdkEvent(adsdk::AdKind kind, adsdk::AdHandle ad, const std::string& id);
    void OnAppOpenEvent(adsdk::AdHandle ad, const std::string& id);
    void OnInitialized(const adsdk::AdapterStatusMap& statuses);
    // Shared by the four loaded kinds: false when the event ends the step ("FailedToLoad").
    bool TakeEvent(eEventResult& result, adsdk::AdKind kind, const std::string& id);
    void ScheduleRetry(adsdk::AdKind kind, float seconds);
    void CancelRetry(adsdk::AdKind kind);
    nlohmann::json DumpSection() const;

    bool duplicate_ = false;
    // A ShowBanner asked for the banner and no HideBanner came since: it shows once loaded.
    bool bannerWanted_ = false;
    // Every SDK object made and not destroyed yet; OnDestroy destroys what is left.
    std::vector<adsdk::AdHandle> owned_;
    // Objects asked to show whose show has not ended.
    std::vector<adsdk::AdHandle> showing_;
    // Engine time at which each kind's pending retry falls due.
    std::map<adsdk::AdKind, double> retryDue_;
    std::map<adsdk::AdKind, RequestCount> requests_;
    crosspromo::FetchListener settingsListener_;
    InspectorSection section_;
};

}  // namespace pf::ads
