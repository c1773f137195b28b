#include "ads/google_admob_controller.h"

namespace pf::ads {

std::string_view EventResultName(eEventResult) {
    return "none";
}
void GoogleAdMobController::ResetStatics() {}
void GoogleAdMobController::Awake() {}
void GoogleAdMobController::OnEnable() {}
void GoogleAdMobController::OnDisable() {}
void GoogleAdMobController::OnDestroy() {}
void GoogleAdMobController::OnApplicationPause(bool) {}
void GoogleAdMobController::ServerCallBack(const std::string&) {}
void GoogleAdMobController::StartAds() {}
adsdk::AdRequest GoogleAdMobController::CreateAdRequest() const {
    return {};
}
void GoogleAdMobController::ShowBanner() {}
void GoogleAdMobController::ShowBanner(adsdk::BannerPosition) {}
void GoogleAdMobController::DoBannerAction() {}
void GoogleAdMobController::RequestBannerAd() {}
void GoogleAdMobController::OnAdBanner(const std::string&) {}
void GoogleAdMobController::ShowInterstitialAd() {}
void GoogleAdMobController::DoActionInt() {}
void GoogleAdMobController::RequestAndLoadInterstitialAd() {}
void GoogleAdMobController::OnAdInt(const std::string&) {}
void GoogleAdMobController::ShowInterstitialAdOnlyText() {}
void GoogleAdMobController::DoActionIntOT() {}
void GoogleAdMobController::RequestAndLoadInterstitialAdOnlyText() {}
void GoogleAdMobController::ShowRewardedAd() {}
void GoogleAdMobController::DoActionRV() {}
void GoogleAdMobController::RequestAndLoadRewardedAd() {}
void GoogleAdMobController::OnAdRV(const std::string&) {}
void GoogleAdMobController::ShowRewardedInterstitialAd() {}
void GoogleAdMobController::DoActionIRV() {}
void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {}
void GoogleAdMobController::OnAdIRV(const std::string&) {}
void GoogleAdMobController::ShowAppOpenAd() {}
void GoogleAdMobController::RequestAndLoadAppOpenAd() {}
bool GoogleAdMobController::IsOpenAdAvailable() const {
    return false;
}
void GoogleAdMobController::OpenAdInspector() {}
void GoogleAdMobController::DestroyBanner() {}

}  // namespace pf::ads
