#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/engine_driving.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_list.h"

namespace pf::hub::testing {

// The hub scene started directly in a headless engine, with a virtual clock and in-memory
// stored settings; `prepare` runs before the scene is built, to store what a test starts from.
class HubRun {
public:
    // Long enough for the splash cover's fade, which holds the presses until it is gone.
    static constexpr double kSplashSeconds = 0.6;

    explicit HubRun(const std::function<void()>& prepare = {}) {
        EngineConfig config;
        config.now = {2026, 3, 2, 10, 0, 0};
        engine_ = std::make_unique<Engine>(config);
        if (prepare) prepare();
        RegisterScenes(*engine_);
        EXPECT_TRUE(engine_->LoadSceneNow("MainScene"));
        StepSeconds(kSplashSeconds);
    }
    HubRun(const HubRun&) = delete;
    HubRun& operator=(const HubRun&) = delete;

    Engine& engine() { return *engine_; }
    void Step(int frames = 1) { engine_->StepFrames(frames); }
    void StepSeconds(double seconds) {
        Step(static_cast<int>(seconds * engine_->targetFrameRate() + 0.5));
    }

    GameObject* Find(const std::string& path) { return pf::testing::FindObject(*engine_, path); }
    bool Active(const std::string& path) { return pf::testing::IsActiveObject(*engine_, path); }
    void Tap(const std::string& path) {
        ASSERT_TRUE(Active(path)) << path;
        pf::testing::TapObject(*engine_, path);
    }
    // A tap at the centre of `object` through the pointer.
    void TapOn(GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name;
        pf::testing::TapObject(*engine_, *object);
    }
    Vector2 Position(const std::string& path) {
        GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<ui::RectTransform>()->anchoredPosition()
                                 : Vector2{};
    }
    nlohmann::json Hub() { return engine_->GetSystem<Inspector>().Dump()["hub"]; }
    int Diamonds() { return PlayerPrefs::GetInt("LocalData_Diamond", 0); }

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace pf::hub::testing
