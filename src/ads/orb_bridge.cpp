#include "ads/orb_bridge.h"

#include "platform/core/engine.h"
#include "platform/image/image.h"
#include "platform/render/sprite_registry.h"

namespace pf::ads {

void OrbBridge::ResetStatics() {}
void OrbBridge::ShowBanner() {}
void OrbBridge::ShowBanner(adsdk::BannerPosition) {}
void OrbBridge::HideBanner() {}
bool OrbBridge::IsBannerVisible() {
    return false;
}
void OrbBridge::ShowInterstitialAd() {}
void OrbBridge::ShowInterstialAdOnlyText() {}
void OrbBridge::ShowRewardedVideo(std::function<void()>) {}
void OrbBridge::ShowInterstitialRewardedVideo(std::function<void()>) {}
void OrbBridge::CallBackRewarded() {}
void OrbBridge::CallBackIRewarded() {}
void OrbBridge::ShowOpenAd() {}
bool OrbBridge::IsOpenAdAvailable() {
    return false;
}
bool OrbBridge::IsAdsDisable() {
    return false;
}
void OrbBridge::ShowAdvanceAd() {}
void OrbBridge::ShowBigAd() {}
bool OrbBridge::IsBigAdVisible() {
    return false;
}
void OrbBridge::ShowExitAds() {}
void OrbBridge::HideExitAds() {}
void OrbBridge::ShowMoreGames() {}
void OrbBridge::ToastMessage(const std::string&) {}
void OrbBridge::Rate() {}
void OrbBridge::ButtonYouTubeSubscribe() {}
std::string OrbBridge::ConvertTextureToSprite(const Image& fromTexture,
                                              const std::string& spriteName) {
    // Pictures are RGBA already; the sprite keeps a copy of its own, centred and whole.
    if (fromTexture.Empty() || !fromTexture.Valid() || spriteName.empty()) return {};
    Engine::current().GetSystem<SpriteRegistry>().DefineImage(spriteName, fromTexture);
    return spriteName;
}
void OrbBridge::Awake() {}
void OrbBridge::OnEnable() {}
void OrbBridge::OnDisable() {}
void OrbBridge::OnDestroy() {}
void OrbBridge::GameSettingsFetchNotifies(const std::string&) {}
void OrbBridge::WithDelayCallBack() {}
void OrbBridge::WithDelay1() {}
void OrbBridge::PacedInterstitial(void (*)()) {}

}  // namespace pf::ads
