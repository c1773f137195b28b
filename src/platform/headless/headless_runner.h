#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/backend.h"

namespace pf {

class Engine;
class LogCapture;

// The headless backend: the JSON-lines control protocol (docs/HEADLESS.md), one command per
// input line, one answer per line, frames stepped on command with the fixed step.
//   Supports: input (pointer, tap, drag, back key, from commands), the life events (the `app`
//   command), capture (the `screenshot` command, through the engine's software frame).
//   Lacks: a display (Present does nothing), real time (the clock moves with the frames and on
//   command), sound output.
//   Depends on: the engine, the inspector, the screen capture, nlohmann-json; no SDL video.
class HeadlessRunner : public Backend {
public:
    // Bounds on what one command may cost: a longer line is answered with an error unread, and
    // a command that would run more frames is refused before it runs any.
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
    static constexpr long long kMaxFramesPerCommand = 10'000'000;

    explicit HeadlessRunner(Engine& engine);
    ~HeadlessRunner() override;
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Reads commands until the end of input or a quit command; answers on `out`.
    void Run(std::istream& in, std::ostream& out);
    // Carries out one line and answers it; never throws.
    nlohmann::json Handle(const std::string& line);
    // Handle's answer as one line of valid JSON, whatever bytes it carries.
    std::string AnswerLine(const std::string& line);
    bool finished() const { return finished_; }

    // Commands are carried out as they are read (Handle queues their input at once), so there
    // is nothing left to pump: false once a quit command came.
    bool PumpInput() override { return !finished_; }
    void Present() override {}
    bool Capture(Image& frame, std::string& error) override;
    bool paused() const override { return paused_; }
    bool focused() const override { return focused_; }

private:
    nlohmann::json Execute(const nlohmann::json& command);
    nlohmann::json StepAnswer() const;
    void StepFrames(long long frames);
    void PointerAt(const std::string& action, float x, float y);

    Engine& engine_;
    std::unique_ptr<LogCapture> log_;
    bool finished_ = false;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace pf
