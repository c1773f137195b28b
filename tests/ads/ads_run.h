#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ads/fake_ad_sdk.h"
#include "ads/google_admob_controller.h"
#include "ads/orb_bridge.h"
#include "crosspromo/orb_settings.h"
#include "platform/adsdk/ad_sdk_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace pf::ads::testing {

using Event = FakeAdSdk::Event;
using adsdk::AdHandle;
using adsdk::AdKind;

struct AdsRunOptions {
    bool controller = true;
    bool bridge = true;
    bool useTestAds = false;
    bool requestRVI = true;
    std::string appVersion = "2.0";
};

// A headless engine with the fake SDK, the advertising controller and the facade's component,
// as the start scene sets them up.
class AdsRun {
public:
    explicit AdsRun(AdsRunOptions options = {}) : engine_(std::make_unique<Engine>()) {
        auto sdk = std::make_unique<FakeAdSdk>();
        sdk_ = sdk.get();
        engine_->GetSystem<adsdk::AdSdkSystem>().Use(std::move(sdk));
        GoogleAdMobController::android_Banner_Id = "unit-banner";
        GoogleAdMobController::android_Interstitial_Id = "unit-interstitial";
        GoogleAdMobController::android_Rewarded_Id = "unit-rewarded";
        GoogleAdMobController::android_Rewarded_Interstitial_Id = "unit-rewarded-interstitial";
        GoogleAdMobController::android_OpenAd_Id = "unit-app-open";
        if (options.controller) {
            controller_ = engine_->CreateObject("GoogleAdMobController")
                              ->AddComponent<GoogleAdMobController>([&](GoogleAdMobController& c) {
                                  c.appVersion = options.appVersion;
                                  c.useTestAds = options.useTestAds;
                                  c.requestRVI = options.requestRVI;
                                  c.requestKeyword = "pebblefort-sample";
                                  c.testDeviceId = "test-device";
                                  c.testBannerId = "test-banner";
                                  c.testInterstitialId = "test-interstitial";
                                  c.testInterstitialOnlyTextId = "test-interstitial-text";
                                  c.testRewardedId = "test-rewarded";
                                  c.testRewardedInterstitialId = "test-rewarded-interstitial";
                                  c.testOpenAdId = "test-app-open";
                              });
        }
        if (options.bridge) engine_->CreateObject("OrbBridge")->AddComponent<OrbBridge>();
    }
    ~AdsRun() { engine_.reset(); }
    AdsRun(const AdsRun&) = delete;
    AdsRun& operator=(const AdsRun&) = delete;

    Engine& engine() { return *engine_; }
    FakeAdSdk& sdk() { return *sdk_; }
    GoogleAdMobController& controller() { return *controller_; }

    // The remote settings arrive as the settings component tells them.
    void SettingsArrive(int adsVisibility, const std::string& disableAdsVersions,
                        int delayInAds = 0) {
        crosspromo::OrbBasicGameSettingsData row;
        row.sno = 1;
        row.packageName = "com.maker.pebblefort";
        row.adsVisibility = adsVisibility;
        row.disableAdsVersions = disableAdsVersions;
        row.delayInAds = delayInAds;
        crosspromo::OrbSettings::basicSettings = row;
        crosspromo::OrbSettings::GameSettingsFetchNotifies.Notify("Success");
    }
    // Advertising running: settings that allow it for this version.
    void StartAdvertising() { SettingsArrive(1, "0.9"); }

    // Raises an event on the SDK's thread; the controller sees it in the next frame.
    void Raise(AdHandle ad, Event event, adsdk::AdValue value = {}) {
        EXPECT_TRUE(sdk_->RaiseOnSdkThread(ad, event, std::move(value)));
        engine_->StepFrames(1);
    }
    // Loads the last advertisement of a kind.
    AdHandle LoadLast(AdKind kind) {
        const AdHandle ad = sdk_->Last(kind);
        Raise(ad, Event::Loaded);
        return ad;
    }
    // Advances game time in one step of `seconds`.
    void Advance(float seconds) { engine_->Step(seconds); }

    LogCapture log;

private:
    std::unique_ptr<Engine> engine_;
    FakeAdSdk* sdk_ = nullptr;  // owned by the engine's SDK system
    Ref<GoogleAdMobController> controller_;
};

}  // namespace pf::ads::testing
