/*
 * Routes the app's advertisement requests to the advertising controller or the cross-promotion
 * interface, looking the target up on every call so that a missing one turns the request into a
 * no-op. Interstitials pass a time gate built on static counters, whose delay the scene component
 * copies from the remote settings. Rewarded requests store a callback before the show; the
 * controller later reports the payment through CallBackRewarded or CallBackIRewarded, which run it
 * at once or after a delay. The statics are shared by all callers and return to their defaults
 * through ResetStatics.
 */
#include "ads/orb_bridge.h"

#include <utility>

#include "ads/google_admob_controller.h"
#include "crosspromo/app_identity.h"
#include "crosspromo/orb_basic_game_settings.h"
#include "crosspromo/orb_settings.h"
#include "crosspromo/orb_ui.h"
#include "platform/app/application.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/image/image.h"
#include "platform/render/sprite_registry.h"

namespace pf::ads {

namespace {

// An empty row was never put in force: no settings component ran in this engine.
bool HasRemoteSettings() {
    return !(crosspromo::OrbSettings::basicSettings == crosspromo::OrbBasicGameSettingsData{});
}

GoogleAdMobController* Controller() {
    return GoogleAdMobController::instance.get();
}

crosspromo::OrbUI* Ui() {
    return crosspromo::OrbUI::instance.get();
}

// Runs the reward callback from a copy: the callback may ask for the next video, which
// replaces the stored one while it runs.
void RunCallBack() {
    if (!OrbBridge::callBack) return;
    const std::function<void()> reward = OrbBridge::callBack;
    reward();
}

}  // namespace

// Statics outlive an engine: a leftover firstAdCount, for example, would put the next engine's
// first interstitial under the time gate.
void OrbBridge::ResetStatics() {
    instance.reset();
    urlPlayStore.clear();
    urlAppStore.clear();
    urlYouTubeSubscribe.clear();
    lastAdsShownedTime = 0;
    delayInAds = 0;
    firstAdCount = 0;
    callBack = nullptr;
    bigAdCount = 0;
}

void OrbBridge::ShowBanner() {
    if (GoogleAdMobController* controller = Controller()) controller->ShowBanner();
}

void OrbBridge::ShowBanner(adsdk::BannerPosition adPostioin) {
    if (GoogleAdMobController* controller = Controller()) controller->ShowBanner(adPostioin);
}

void OrbBridge::HideBanner() {
    GoogleAdMobController* controller = Controller();
    if (controller == nullptr || controller->bannerView == adsdk::kNoAd) return;
    controller->DestroyBanner();
}

bool OrbBridge::IsBannerVisible() {
    const GoogleAdMobController* controller = Controller();
    return controller != nullptr && controller->isBannerVisible;
}

// The first interstitial skips the gate; later ones need delayInAds seconds since the last
// forwarded one. With a delay of 30 and a forward at 10, a request at 39 is dropped and one at 40
// goes through. A dropped request is not queued and does not restart the wait.
void OrbBridge::PacedInterstitial(void (*forward)()) {
    const float now = Time::time();
    if (firstAdCount > 0 && now < lastAdsShownedTime + delayInAds) return;
    // Checked before the counters move, so a request without a controller does not use up the
    // ungated first turn. It also lets the forward functions dereference Controller() without a
    // test of their own.
    if (Controller() == nullptr) return;
    ++firstAdCount;
    lastAdsShownedTime = now;
    forward();
}

void OrbBridge::ShowInterstitialAd() {
    PacedInterstitial([] { Controller()->ShowInterstitialAd(); });
}

void OrbBridge::ShowInterstialAdOnlyText() {
    PacedInterstitial([] { Controller()->ShowInterstitialAdOnlyText(); });
}

void OrbBridge::ShowRewardedVideo(std::function<void()> callBack) {
    // Stored before the show is requested, so the reward finds the new callback; it replaces the
    // old one even when no controller exists.
    OrbBridge::callBack = std::move(callBack);
    if (GoogleAdMobController* controller = Controller()) controller->ShowRewardedAd();
}

void OrbBridge::ShowInterstitialRewardedVideo(std::function<void()> callBack) {
    OrbBridge::callBack = std::move(callBack);
    if (GoogleAdMobController* controller = Controller()) controller->ShowRewardedInterstitialAd();
}

void OrbBridge::CallBackRewarded() {
    RunCallBack();
}

void OrbBridge::CallBackIRewarded() {
    // A disabled or inactive component would hold the delayed call back forever, and the
    // reward with it.
    OrbBridge* bridge = instance.get();
    if (bridge != nullptr && bridge->isActiveAndEnabled()) {
        bridge->WithDelayCallBack();
    } else {
        RunCallBack();
    }
}

void OrbBridge::ShowOpenAd() {
    if (GoogleAdMobController* controller = Controller()) controller->ShowAppOpenAd();
}

bool OrbBridge::IsOpenAdAvailable() {
    const GoogleAdMobController* controller = Controller();
    return controller != nullptr && controller->IsOpenAdAvailable();
}

bool OrbBridge::IsAdsDisable() {
    const GoogleAdMobController* controller = Controller();
    return controller != nullptr && controller->disableAds;
}

// Counts 0, 3 and 6 give the big advertisement. The count rises on every call, even when the time
// gate drops the interstitial or no interface exists.
void OrbBridge::ShowAdvanceAd() {
    if (bigAdCount % 3 == 0) {
        ShowBigAd();
    } else {
        ShowInterstitialAd();
    }
    ++bigAdCount;
}

void OrbBridge::ShowBigAd() {
    if (crosspromo::OrbUI* ui = Ui()) ui->ShowBigAd();
}

bool OrbBridge::IsBigAdVisible() {
    const crosspromo::OrbUI* ui = Ui();
    return ui != nullptr && ui->IsBigAdActive();
}

void OrbBridge::ShowExitAds() {
    if (crosspromo::OrbUI* ui = Ui()) ui->ShowExitAd();
}

void OrbBridge::HideExitAds() {
    if (crosspromo::OrbUI* ui = Ui()) ui->ShowBannerIfWasShowing();
}

void OrbBridge::ShowMoreGames() {
    if (crosspromo::OrbUI* ui = Ui()) ui->ShowMoreGames();
}

void OrbBridge::ToastMessage(const std::string& msg) {
    if (crosspromo::OrbUI* ui = Ui()) ui->ShowToastMsg(msg);
}

void OrbBridge::Rate() {
    Application::OpenURL(urlPlayStore + crosspromo::ApplicationIdentifier());
}

void OrbBridge::ButtonYouTubeSubscribe() {
    Application::OpenURL(urlYouTubeSubscribe);
}

std::string OrbBridge::ConvertTextureToSprite(const Image& fromTexture,
                                              const std::string& spriteName) {
    // Pictures are RGBA already; the sprite keeps a copy of its own, centred and whole.
    if (fromTexture.Empty() || !fromTexture.Valid() || spriteName.empty()) return {};
    // A static method has no game object to reach its engine through, hence the current one.
    // Callers that reuse a name, as ImageLoader does, define that sprite again.
    Engine::current().GetSystem<SpriteRegistry>().DefineImage(spriteName, fromTexture);
    return spriteName;
}
void OrbBridge::Awake() {
    // A component that loses the claim stays inert: it binds no delayed method, and OnEnable skips
    // its settings listener.
    duplicate_ = !ClaimSingleInstance(*this, instance, KeptAcrossLoads::No);
    if (duplicate_) return;
    // The name must match the one WithDelayCallBack passes to Invoke, or the delayed reward would
    // not reach WithDelay1.
    BindMethod("WithDelay1", [this] { WithDelay1(); });
}

void OrbBridge::OnEnable() {
    if (!duplicate_) {
        settingsListener_.Listen(crosspromo::OrbSettings::GameSettingsFetchNotifies,
                                 BindRef(this, &OrbBridge::GameSettingsFetchNotifies));
    }
}

void OrbBridge::OnDisable() {
    settingsListener_.Stop();
}

void OrbBridge::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void OrbBridge::GameSettingsFetchNotifies(const std::string&) {
    // The message is not consulted. A row already in force is applied even after a failed fetch,
    // while an empty row leaves the present delay as it is.
    if (HasRemoteSettings()) {
        delayInAds = static_cast<float>(crosspromo::OrbSettings::basicSettings.delayInAds);
    }
}

void OrbBridge::WithDelayCallBack() {
    Invoke("WithDelay1", 1);
}

void OrbBridge::WithDelay1() {
    RunCallBack();
}

}  // namespace pf::ads
