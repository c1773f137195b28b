#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"

namespace pf::testing {

// Runs frames until the condition holds, sleeping a little between them for what happens outside
// the engine (a server's answer); false once `limit` of real time has passed.
inline bool StepUntil(Engine& engine, const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A tap at the centre of the object at `path` (names from a root object) through the pointer:
// down, a frame, up, a frame.
inline void TapObject(Engine& engine, const std::string& path) {
    GameObject* object = engine.GetSystem<Inspector>().FindByPath(path);
    ASSERT_NE(object, nullptr) << path;
    const Vector2 at = engine.GetSystem<Inspector>().ScreenRect(*object).center();
    engine.input().QueuePointerDown(at);
    engine.StepFrames(1);
    engine.input().QueuePointerUp(at);
    engine.StepFrames(1);
}

}  // namespace pf::testing
