// The headless protocol's command lines (docs/HEADLESS.md), answered by HeadlessRunner on an
// engine with a small scene: a camera, a box with a collider and a hidden object. Each input is
// up to a dozen lines. Every answer must be one line of valid JSON with "ok".
//
// Lines that would only cost time are left out: more than a few dozen frames in one command,
// and `screenshot`, which writes where it is told (its checks have tests of their own).

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/headless/headless_runner.h"
#include "quiet_log.h"

namespace {

using nlohmann::json;

constexpr long long kMaxFrames = 64;

void BuildScene(pf::Engine& engine) {
    pf::GameObject* camera = engine.CreateObject("Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<pf::Camera>()->orthographicSize = 5;
    pf::GameObject* panel = engine.CreateObject("Panel");
    pf::GameObject* box = engine.CreateObject("Box", panel->transform());
    box->transform()->SetPosition({2, 0, 0});
    box->AddComponent<pf::BoxCollider2D>()->size = {2, 2};
    engine.CreateObject("Hidden", panel->transform())->SetActive(false);
}

long long FramesOf(const json& command) {
    const auto number = [&](const char* name, long long fallback) {
        const auto it = command.find(name);
        return it != command.end() && it->is_number_integer() ? it->get<long long>() : fallback;
    };
    const auto name = command.find("cmd");
    const std::string cmd =
        name != command.end() && name->is_string() ? name->get<std::string>() : "";
    if (cmd == "step") return number("frames", 0);
    if (cmd == "drag") {
        const auto path = command.find("path");
        const long long points =
            path != command.end() && path->is_array() ? static_cast<long long>(path->size()) : 0;
        const long long perPoint = number("frames_per_point", 1);
        if (perPoint > kMaxFrames || points > kMaxFrames) return kMaxFrames + 1;
        return points * perPoint;
    }
    return 0;
}

bool TooCostly(const std::string& line) {
    const json command = json::parse(line, nullptr, false);
    if (command.is_discarded() || !command.is_object()) return false;
    const auto cmd = command.find("cmd");
    if (cmd != command.end() && cmd->is_string() && *cmd == "screenshot") return true;
    const long long frames = FramesOf(command);
    return frames < 0 ? false : frames > kMaxFrames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    pf::EngineConfig config;
    config.screenWidth = 100;
    config.screenHeight = 100;
    config.now = pf::DateTime{2026, 12, 22, 10, 0, 0};
    pf::Engine engine(config);
    engine.RegisterScene("Test", 0, BuildScene);
    engine.LoadSceneNow("Test");
    pf::HeadlessRunner runner(engine);
    std::istringstream lines{std::string(pf::fuzz::AsText(data, size))};
    std::string line;
    for (int count = 0; count < 12 && !runner.finished() && std::getline(lines, line); ++count) {
        if (TooCostly(line)) continue;
        const std::string answer = runner.AnswerLine(line);
        if (answer.find('\n') != std::string::npos) pf::fuzz::Fail("an answer spans lines");
        const json parsed = json::parse(answer, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) pf::fuzz::Fail("an answer is no object");
        const auto ok = parsed.find("ok");
        if (ok == parsed.end() || !ok->is_boolean()) pf::fuzz::Fail("an answer has no ok");
    }
    return 0;
}
