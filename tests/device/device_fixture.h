#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/javabridge/java_bridge_system.h"

namespace pf::device::testing {

// One frame of the fixed 60 Hz step.
inline void StepSeconds(Engine& engine, double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Step(1 / 60.0f);
}

inline java::JavaBridgeSystem& Bridge(Engine& engine) {
    return engine.GetSystem<java::JavaBridgeSystem>();
}

// The recorded calls as "kind class.member" lines, for comparing a whole sequence.
inline std::vector<std::string> CallLines(Engine& engine) {
    std::vector<std::string> lines;
    for (const auto& call : Bridge(engine).bridge().calls()) {
        lines.push_back(call.kind + " " + call.className + "." + call.member);
    }
    return lines;
}

}  // namespace pf::device::testing
