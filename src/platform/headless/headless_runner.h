#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace pf {

class Engine;
class LogCapture;

// Renders the engine's current frame into a PNG file; set by the drawing module. Answers an
// error text on failure, or an empty string with the size written.
using ScreenshotWriter =
    std::function<std::string(Engine& engine, const std::string& path, int& width, int& height)>;

// The headless control protocol: one JSON command per input line, one JSON answer per line.
class HeadlessRunner {
public:
    // Bounds on what one command may cost: a longer line is answered with an error unread, and
    // a command that would run more frames is refused before it runs any.
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
    static constexpr long long kMaxFramesPerCommand = 10'000'000;

    explicit HeadlessRunner(Engine& engine);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Reads commands until the end of input or a quit command; answers on `out`.
    void Run(std::istream& in, std::ostream& out);
    // Carries out one line and answers it; never throws.
    nlohmann::json Handle(const std::string& line);
    // Handle's answer as one line of valid JSON, whatever bytes it carries.
    std::string AnswerLine(const std::string& line);
    bool finished() const { return finished_; }

    static void SetScreenshotWriter(ScreenshotWriter writer);

private:
    nlohmann::json Execute(const nlohmann::json& command);
    nlohmann::json StepAnswer() const;
    void StepFrames(long long frames);
    void PointerAt(const std::string& action, float x, float y);

    Engine& engine_;
    std::unique_ptr<LogCapture> log_;
    bool finished_ = false;
};

}  // namespace pf
