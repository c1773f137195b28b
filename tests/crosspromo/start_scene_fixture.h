#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "crosspromo/orb_basic_game_settings.h"
#include "crosspromo/orb_games.h"
#include "crosspromo/orb_settings.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/core/engine_driving.h"
#include "platform/log/log.h"
#include "scenes/start_scene.h"

namespace pf::crosspromo::testing {

// The row the settings file builds in; every test checks whether it is still in force.
inline OrbBasicGameSettingsData BuiltInRow() {
    OrbBasicGameSettingsData row;
    row.sno = 7;
    row.adsVisibility = 0;
    row.packageName = "com.maker.pebblefort";
    row.bigAd = "built-in";
    row.delayInAds = 45;
    return row;
}

// An engine running the start scene with a settings file that points at `serverBase`; the
// listeners' notifications are collected.
class StartSceneRun {
public:
    explicit StartSceneRun(const std::string& serverBase, nlohmann::json extra = {}) {
        nlohmann::json settings = {
            {"app", {{"packageName", "com.maker.pebblefort"}}},
            {"net", {{"connectTimeoutMs", 2000}, {"totalTimeoutMs", 3000}}},
            {"crosspromo",
             {{"settingsServer", serverBase}, {"builtInSettings", RecordToJson(BuiltInRow())}}},
        };
        if (!extra.is_null()) settings.merge_patch(extra);
        engine_ = std::make_unique<Engine>();
        settingsFile_ = std::filesystem::path(engine_->persistentDataPath()) / "settings.json";
        std::ofstream(settingsFile_) << settings.dump();
        EXPECT_TRUE(engine_->GetSystem<AppSettings>().Load(settingsFile_.string()));
        RegisterStartScene(*engine_);
        EXPECT_TRUE(engine_->LoadSceneNow("Start"));
        OrbSettings::GameSettingsFetchNotifies.Subscribe(
            [this](const std::string& text) { settingsTold.push_back(text); });
        OrbGames::MoreGamesFetchNotifies.Subscribe(
            [this](const std::string& text) { gamesTold.push_back(text); });
    }
    // The cross-promotion statics go with the engine.
    ~StartSceneRun() { engine_.reset(); }
    StartSceneRun(const StartSceneRun&) = delete;
    StartSceneRun& operator=(const StartSceneRun&) = delete;

    Engine& engine() { return *engine_; }

    // Runs frames until the condition holds; false after 10 s of real time.
    bool StepUntil(const std::function<bool()>& done) {
        return pf::testing::StepUntil(*engine_, done);
    }
    // Both fetches of the start have been answered.
    bool StepUntilBothAnswered() {
        return StepUntil([this] { return !settingsTold.empty() && !gamesTold.empty(); });
    }

    std::vector<std::string> settingsTold;
    std::vector<std::string> gamesTold;
    LogCapture log;

private:
    std::unique_ptr<Engine> engine_;
    std::filesystem::path settingsFile_;
};

inline std::string BaseUrl(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace pf::crosspromo::testing
