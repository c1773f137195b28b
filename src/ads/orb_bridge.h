#pragma once

#include <functional>
#include <string>

#include "crosspromo/fetch_notifier.h"
#include "platform/adsdk/ad_sdk.h"
#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"

namespace pf {
struct Image;
}

namespace pf::ads {

// The one door through which the app asks for advertisements. The operations are static, so any
// screen can call them; each forwards to the advertising controller (GoogleAdMobController) or
// the cross-promotion interface (OrbUI) when one exists and does nothing otherwise. One
// component lives in the start scene: while active it takes the interstitial pacing from the
// remote settings and times the rewarded interstitial's callback.
class OrbBridge : public Component {
public:
    static inline Ref<OrbBridge> instance;

    // Link prefix of an app's page in the Android store; the package identifier is appended.
    static inline std::string urlPlayStore;
    static inline std::string urlAppStore;
    // The maker's video channel, asked to confirm a subscription.
    static inline std::string urlYouTubeSubscribe;
    // Engine time (seconds) when the last interstitial was forwarded.
    static inline float lastAdsShownedTime = 0;
    // The least seconds between two interstitials; 0 until the remote settings arrive.
    static inline float delayInAds = 0;
    static inline int firstAdCount = 0;
    // The reward callback of the last rewarded request; kept until the next one replaces it.
    static inline std::function<void()> callBack;
    static inline int bigAdCount = 0;

    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    static void ShowBanner();
    static void ShowBanner(adsdk::BannerPosition adPostioin);
    static void HideBanner();
    static bool IsBannerVisible();
    static void ShowInterstitialAd();
    static void ShowInterstialAdOnlyText();
    static void ShowRewardedVideo(std::function<void()> callBack);
    static void ShowInterstitialRewardedVideo(std::function<void()> callBack);
    // From the controller when a rewarded video paid: the callback runs now.
    static void CallBackRewarded();
    // From the controller when a rewarded interstitial paid: the callback runs one second later
    // through the scene's OrbBridge, or now without one.
    static void CallBackIRewarded();
    static void ShowOpenAd();
    static bool IsOpenAdAvailable();
    static bool IsAdsDisable();
    // The big in-house advertisement on the 1st, 4th, 7th ... call, an interstitial otherwise.
    static void ShowAdvanceAd();
    static void ShowBigAd();
    static bool IsBigAdVisible();
    static void ShowExitAds();
    static void HideExitAds();
    static void ShowMoreGames();
    static void ToastMessage(const std::string& msg);
    static void Rate();
    static void ButtonYouTubeSubscribe();
    // An RGBA copy of the picture registered as a sprite under `spriteName`; answers the
    // sprite's name (empty for an empty picture).
    static std::string ConvertTextureToSprite(const Image& fromTexture,
                                              const std::string& spriteName);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Remote settings arrived ("Success" or the error text).
    void GameSettingsFetchNotifies(const std::string& msg);
    void WithDelayCallBack();
    void WithDelay1();

private:
    static void PacedInterstitial(void (*forward)());
    bool duplicate_ = false;
    crosspromo::FetchListener settingsListener_;
};

}  // namespace pf::ads
