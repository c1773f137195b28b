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

// The object at `path` (names from a root object), or null.
inline GameObject* FindObject(Engine& engine, const std::string& path) {
    return engine.GetSystem<Inspector>().FindByPath(path);
}

// Whether the object at `path` exists and is active in the hierarchy.
inline bool IsActiveObject(Engine& engine, const std::string& path) {
    const GameObject* object = FindObject(engine, path);
    return object != nullptr && object->activeInHierarchy();
}

// A tap at the centre of `object` through the pointer: down, a frame, up, a frame.
inline void TapObject(Engine& engine, const GameObject& object) {
    const Vector2 at = engine.GetSystem<Inspector>().ScreenRect(object).center();
    engine.input().QueuePointerDown(at);
    engine.StepFrames(1);
    engine.input().QueuePointerUp(at);
    engine.StepFrames(1);
}

// The same for the object at `path`.
inline void TapObject(Engine& engine, const std::string& path) {
    GameObject* object = FindObject(engine, path);
    ASSERT_NE(object, nullptr) << path;
    TapObject(engine, *object);
}

}  // namespace pf::testing
