/*
 * Builds the advertising part of the start scene from the settings file, and a row of buttons for
 * trying it by hand. Links go into the facade's statics when no controller exists yet, while ad
 * units are filled in through a callback that receives the controller being added. The buttons act
 * through the facade's static functions, except the inspector, which needs the live controller.
 */
#include "scenes/advertising_objects.h"

#include <functional>
#include <string>

#include "ads/google_admob_controller.h"
#include "ads/orb_bridge.h"
#include "crosspromo/app_identity.h"
#include "crosspromo/orb_in_house_ads.h"
#include "crosspromo/orb_settings.h"
#include "crosspromo/orb_ui.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/ui/ui_builder.h"

namespace pf {
namespace {

using ads::GoogleAdMobController;
using ads::OrbBridge;

// What the app uses when the settings file names no image server.
constexpr const char* kImageServer = "http://127.0.0.1:18080/";

// The facade's links, for a run whose advertising statics are fresh.
void TakeAdvertisingLinks(const AppSettings& settings) {
    // The Play Store prefix has a built-in fallback; the other two links are empty when the
    // settings lack them.
    OrbBridge::urlPlayStore = settings.GetString("links.storeAppPrefix",
                                                 "https://play.google.com/store/apps/details?id=");
    OrbBridge::urlAppStore = settings.GetString("links.appStoreAppPrefix", "");
    OrbBridge::urlYouTubeSubscribe = settings.GetString("links.youtubeSubscribe", "");
}

// The units of the settings file: "ads.units.<kind>" for the real ones, "ads.testUnits.<kind>"
// for the ones useTestAds puts in their place.
void TakeAdvertisingUnits(const AppSettings& settings, GoogleAdMobController& controller) {
    // Joins the group and kind into a settings key, so unit("units", "banner") reads
    // "ads.units.banner". A missing key gives an empty id rather than an error.
    const auto unit = [&](const char* group, const char* kind) {
        return settings.GetString(std::string("ads.") + group + "." + kind, "");
    };
    // The real ids are statics of the class, whereas the test ids below are fields of this one
    // controller. The app id sits directly under "ads", outside both groups.
    GoogleAdMobController::android_App_Id = settings.GetString("ads.appId", "");
    GoogleAdMobController::android_Banner_Id = unit("units", "banner");
    GoogleAdMobController::android_Interstitial_Id = unit("units", "interstitial");
    GoogleAdMobController::android_Interstitial_Id_Only_Text =
        unit("units", "interstitialOnlyText");
    GoogleAdMobController::android_Rewarded_Id = unit("units", "rewarded");
    GoogleAdMobController::android_Rewarded_Interstitial_Id = unit("units", "rewardedInterstitial");
    GoogleAdMobController::android_OpenAd_Id = unit("units", "appOpen");
    controller.testBannerId = unit("testUnits", "banner");
    controller.testInterstitialId = unit("testUnits", "interstitial");
    controller.testInterstitialOnlyTextId = unit("testUnits", "interstitialOnlyText");
    controller.testRewardedId = unit("testUnits", "rewarded");
    controller.testRewardedInterstitialId = unit("testUnits", "rewardedInterstitial");
    controller.testOpenAdId = unit("testUnits", "appOpen");
    // The fallback is true, so a settings file that omits the key gets test ads, never real ones
    // by accident.
    controller.useTestAds = settings.GetBool("ads.useTestAds", true);
    controller.requestKeyword = settings.GetString("ads.keyword", "");
    controller.testDeviceId = settings.GetString("ads.testDeviceId", "");
    controller.appVersion = crosspromo::ApplicationVersion();
}

}  // namespace

void AddAdvertisingObjects(Engine& engine) {
    const AppSettings& settings = engine.GetSystem<AppSettings>();
    // A kept controller means this run already started; its statics stay.
    if (!GoogleAdMobController::instance) TakeAdvertisingLinks(settings);
    // The callback hands the new controller its ids and flags; it borrows the settings by
    // reference, which belong to the engine.
    engine.CreateObject("GoogleAdMobController")
        ->AddComponent<GoogleAdMobController>(
            [&](GoogleAdMobController& controller) { TakeAdvertisingUnits(settings, controller); });
    engine.CreateObject("OrbBridge")->AddComponent<OrbBridge>();
    // The in-house pictures come from the image server once the same settings allow them.
    engine.CreateObject("OrbInHouseAds")
        ->AddComponent<crosspromo::OrbInHouseAds>([&](crosspromo::OrbInHouseAds& inHouse) {
            // This fallback is a local address, so without the setting the pictures are requested
            // from the same machine.
            inHouse.imglink = settings.GetString("crosspromo.imageServer", kImageServer);
            inHouse.appVersion = crosspromo::ApplicationVersion();
        });
    crosspromo::CreateOrbUI(engine);
}

void AddAdvertisingDoors(GameObject* canvas) {
    struct Door {
        const char* name;
        const char* label;
        std::function<void()> open;
    };
    // One row per button, in left-to-right order. The open functions capture nothing, so they stay
    // valid after this function returns.
    const Door doors[] = {
        {"AdBannerButton", "Banner",
         [] {
             // Visibility is asked at the moment of the click, so the button follows the banner's
             // real state even if something else showed or hid it.
             if (OrbBridge::IsBannerVisible()) {
                 OrbBridge::HideBanner();
             } else {
                 OrbBridge::ShowBanner();
             }
         }},
        {"AdInterstitialButton", "Interstitial", [] { OrbBridge::ShowInterstitialAd(); }},
        {"AdRewardedButton", "Rewarded",
         [] {
             // The log line and toast sit in the callback passed along with the request, so the
             // click itself does not claim a reward.
             OrbBridge::ShowRewardedVideo([] {
                 Log::Info("Launcher: reward earned");
                 OrbBridge::ToastMessage("Reward earned");
             });
         }},
        {"AdBigAdButton", "Big ad", [] { OrbBridge::ShowBigAd(); }},
        {"AdInspectorButton", "Inspector",
         [] {
             // The instance is looked up on each click; with no controller the button does
             // nothing.
             if (GoogleAdMobController::instance)
                 GoogleAdMobController::instance->OpenAdInspector();
         }},
    };
    // The step is 200 + 12 = 212, so the five offsets are -424, -212, 0, 212 and 424, balanced
    // around the canvas centre. The factor -2 fits exactly five doors; adding one means changing
    // it too.
    constexpr float kWidth = 200, kGap = 12;
    const float start = -2 * (kWidth + kGap);
    float x = start;
    for (const Door& door : doors) {
        ui::AddButton(canvas->transform(), door.name,
                      ui::Layout::At({0.5f, 0}, {kWidth, 110}, {x, 190}), door.label, door.open,
                      Color::Hex(0x6b5bd2))
            .label->fontSize = 34;
        x += kWidth + kGap;
    }
}

}  // namespace pf
