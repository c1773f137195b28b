#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "crosspromo/orb_settings.h"
#include "hub/state/global_event_handle.h"
#include "platform/adsdk/ad_sdk_system.h"
#include "platform/adsdk/simulated_ad_sdk.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/core/engine_driving.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "scenes/scene_list.h"

namespace pf::ads::testing {

struct StartupOptions {
    adsdk::AdFill fill = adsdk::AdFill::Fill;
    // Starts stored before this one.
    int sessionsBefore = 0;
    // The diamond balance stored before this start.
    int storedDiamonds = 0;
    // The built-in settings row's switch: 0 keeps advertising off.
    int adsVisibility = 1;
    std::string firstScene = "Start";
};

// The whole app in a headless engine, started in its start scene with the simulated SDK on the
// frame clock (short loads, one-second advertisements) and no settings server: the row built
// into the settings file is in force once the fetch fails.
class StartupRun {
public:
    static constexpr double kAdSeconds = 1.0;

    explicit StartupRun(StartupOptions options = {}) : engine_(std::make_unique<Engine>()) {
        // The shipped file's advertising units, with this run's server, row and links.
        nlohmann::json settings = nlohmann::json::parse(
            std::ifstream(std::filesystem::path(PF_ASSETS_DIR) / "settings.json"));
        const nlohmann::json patch = {
            {"app", {{"packageName", "com.maker.pebblefort"}}},
            {"net", {{"connectTimeoutMs", 2000}, {"totalTimeoutMs", 3000}}},
            {"links", {{"storeAppPrefix", "https://store.example/app?id="}}},
            {"crosspromo",
             {{"settingsServer", "http://127.0.0.1:9/"},
              {"links", {{"urlPlayStoreAccount", "https://store.example/dev?id=maker"}}},
              {"builtInSettings",
               {{"sno", 7},
                {"adsVisibility", options.adsVisibility},
                {"packageName", "com.maker.pebblefort"},
                {"delayInAds", 0}}}}},
        };
        settings.merge_patch(patch);
        const std::filesystem::path file =
            std::filesystem::path(engine_->persistentDataPath()) / "settings.json";
        std::ofstream(file) << settings.dump();
        EXPECT_TRUE(engine_->GetSystem<AppSettings>().Load(file.string()));
        adsdk::SimulatedAdSettings ads;
        ads.fill = options.fill;
        ads.initializeSeconds = 0.1;
        ads.loadSeconds = 0.2;
        ads.adSeconds = kAdSeconds;
        ads.realTime = false;
        engine_->GetSystem<adsdk::AdSdkSystem>().Configure(ads);
        if (options.storedDiamonds > 0) {
            PlayerPrefs::SetInt("LocalData_Diamond", options.storedDiamonds);
        }
        if (options.sessionsBefore > 0) {
            PlayerPrefs::SetInt(AdManager::kSessionCountKey, options.sessionsBefore);
        }
        taskSteps_ = Subscription(hub::GlobalEventHandle::AddTaskHandle,
                                  [this](int id, int value, bool isMerge) {
                                      EXPECT_EQ(id, AdManager::kVideoTaskId);
                                      EXPECT_EQ(value, 1);
                                      EXPECT_TRUE(isMerge);
                                      ++taskSteps;
                                  });
        RegisterScenes(*engine_);
        EXPECT_TRUE(engine_->LoadSceneNow(options.firstScene));
    }
    ~StartupRun() { engine_.reset(); }
    StartupRun(const StartupRun&) = delete;
    StartupRun& operator=(const StartupRun&) = delete;

    Engine& engine() { return *engine_; }

    void Step(int frames = 1) { engine_->StepFrames(frames); }
    void StepSeconds(double seconds) {
        Step(static_cast<int>(seconds * engine_->targetFrameRate() + 0.5));
    }
    // Runs frames until the condition holds; false after `seconds` of game time (or 10 s of
    // real time, for the settings fetch, which completes in real time).
    bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const double until = engine_->time() + seconds;
        while (!done()) {
            if (engine_->time() > until || std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Step();
        }
        return true;
    }
    // The settings fetch has failed, so the built-in row is in force; the sequence has not
    // moved on meanwhile, as frames wait for the answer in real time.
    void WaitForSettings() {
        ASSERT_TRUE(pf::testing::StepUntil(
            *engine_, [] { return !crosspromo::OrbSettings::lastSettingsNotify.empty(); }));
    }

    GameObject* Find(const std::string& path) { return pf::testing::FindObject(*engine_, path); }
    bool Active(const std::string& path) { return pf::testing::IsActiveObject(*engine_, path); }
    // A tap at the centre of the active object at `path`: down, a frame, up, a frame.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Active(path)) << path;
        pf::testing::TapObject(*engine_, path);
    }
    // The full-screen advertisement on screen plays to its end and is closed with its button.
    void WatchAdToTheEnd() {
        ASSERT_TRUE(Active("AdOverlay")) << "no advertisement on screen";
        ASSERT_TRUE(StepUntil([this] { return Active("AdOverlay/Close"); }, kAdSeconds + 1));
        Tap("AdOverlay/Close");
        Step();
        ASSERT_FALSE(Active("AdOverlay"));
    }

    nlohmann::json Manager() { return engine_->GetSystem<Inspector>().Dump()["adManager"]; }
    bool Popup(const std::string& name) { return Manager()["popups"][name] == true; }
    std::string Scene() { return engine_->activeSceneName(); }
    int Diamonds() { return PlayerPrefs::GetInt("LocalData_Diamond", 0); }
    AdManager& manager() {
        AdManager* live = AdManager::Instance();
        EXPECT_NE(live, nullptr);
        return *live;
    }

    // Steps of the video task the rewards raised.
    int taskSteps = 0;
    LogCapture log;

private:
    std::unique_ptr<Engine> engine_;
    Subscription taskSteps_;
};

}  // namespace pf::ads::testing
