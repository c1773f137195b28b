/*
 * Reads JSON commands line by line, carries each out on the engine and writes one JSON answer per
 * nonblank line. Run takes a bounded line and hands it to AnswerLine, which has Handle parse it
 * and Execute act on it, then turns the result into text. A refused command travels as a thrown
 * CommandError, which Handle makes into an answer with ok false. Commands that need frames run
 * them through StepFrames. The finished_ flag, set by the quit command or by the engine asking to
 * quit, stops both the stepping and the reading.
 */
#include "platform/headless/headless_runner.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen_capture.h"

namespace pf {
namespace {

using nlohmann::json;

// A bad command: answered with its text, nothing changed.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result points into `command`, so it must not outlive it. A field that is present but null
// passes here and is refused by the type checks of the callers.
const json& Field(const json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw CommandError(std::string("missing field '") + name + "'");
    return *it;
}

double Number(const json& command, const char* name) {
    const json& v = Field(command, name);
    if (!v.is_number()) throw CommandError(std::string("field '") + name + "' must be a number");
    return v.get<double>();
}

long long Integer(const json& command, const char* name) {
    const json& v = Field(command, name);
    // A number written as 2.0 is a float to the JSON parser and is refused here; 2 passes.
    if (!v.is_number_integer()) {
        throw CommandError(std::string("field '") + name + "' must be an integer");
    }
    return v.get<long long>();
}

std::string Text(const json& command, const char* name) {
    const json& v = Field(command, name);
    if (!v.is_string()) throw CommandError(std::string("field '") + name + "' must be a string");
    return v.get<std::string>();
}

// The answer must be a JSON object, because setting a key on a list, a text or a number throws.
json Ok(json answer = json::object()) {
    answer["ok"] = true;
    return answer;
}

json PrefValueJson(const PrefValue& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

// Whether the stored settings reach their file, so a run can tell a lost session from a kept one.
json StoredSettingsState(const PrefsStore& prefs) {
    // An empty problem text is answered as null, so a reader has one plain test for "no problem".
    return {{"path", prefs.path()},
            {"saving", prefs.saving()},
            {"problem", prefs.problem().empty() ? json(nullptr) : json(prefs.problem())},
            {"failedWrites", prefs.failedWrites()}};
}

enum class LineRead { Line, TooLong, End };

// One input line without its end, keeping at most `max` bytes of it (a longer line is read to
// its end and dropped), so a huge line costs no memory.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t max) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    // Tells an empty line (a lone newline) from the end of input, as both leave `line` empty.
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading the buffer directly does not touch the stream's state, so the end is
            // recorded by hand. Last bytes without a newline still count as a line; the next call
            // then answers End.
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        // One byte more than allowed, for a '\r' before the end.
        if (line.size() <= max) {
            line.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // With max 4, "abcd\r" keeps five bytes, loses the '\r' and passes with four, while "abcde"
    // still has five and is too long. The flag is needed for longer lines, whose kept part may end
    // in '\r' and shrink back to the limit.
    return tooLong || line.size() > max ? LineRead::TooLong : LineRead::Line;
}

std::string FramesError(const char* what) {
    return std::string(what) + " may run at most " +
           std::to_string(HeadlessRunner::kMaxFramesPerCommand) + " frames";
}

}  // namespace

HeadlessRunner::HeadlessRunner(Engine& engine)
    // The engine opened its stored settings before this runner existed; the log command shows
    // that start-up too.
    : engine_(engine), log_(std::make_unique<LogCapture>(LogCapture::Since::ProcessStart)) {}

// Defined here because the header only declares LogCapture, and the unique_ptr needs the full type
// to destroy it.
HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!finished_) {
        const LineRead read = ReadLine(in, line, kMaxLineBytes);
        // The end of input leaves finished_ false, so finished() tells a quit from input that just
        // ran out.
        if (read == LineRead::End) break;
        // ReadLine has already consumed the long line to its end, so the next round starts on a
        // fresh command.
        if (read == LineRead::TooLong) {
            const json refused{
                {"ok", false},
                {"error", "a line may be at most " + std::to_string(kMaxLineBytes) + " bytes"}};
            out << refused.dump() << '\n' << std::flush;
            continue;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Flushed after each answer, so a program driving this through a pipe can wait for the
        // answer before it sends the next command.
        out << AnswerLine(line) << '\n' << std::flush;
    }
}

std::string HeadlessRunner::AnswerLine(const std::string& line) {
    const json answer = Handle(line);
    // Log lines, texts and names may carry outside bytes that are not UTF-8 (a server's body,
    // a file's name); they are replaced rather than let the answer fail.
    try {
        // Indent -1 gives the compact form, and line breaks inside texts are escaped, so the
        // answer stays on one line.
        return answer.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(std::string("headless answer could not be written: ") + e.what());
        // This text is fixed ASCII, so writing it cannot meet the bytes that may have failed
        // above.
        return json{{"ok", false}, {"error", "the answer could not be written"}}.dump();
    }
}

bool HeadlessRunner::Capture(Image& frame, std::string& error) {
    return engine_.GetSystem<ScreenCapture>().Capture(frame, error);
}

// The order of the catch blocks matters: parse_error and CommandError both derive from
// std::exception and would end in the last block if it came first. Only that last block logs,
// since it means a failure beyond a badly formed command; part of the command may have taken
// effect by then.
json HeadlessRunner::Handle(const std::string& line) {
    try {
        const json command = json::parse(line);
        if (!command.is_object()) return {{"ok", false}, {"error", "a command is a JSON object"}};
        return Execute(command);
    } catch (const json::parse_error&) {
        return {{"ok", false}, {"error", "not a JSON object"}};
    } catch (const CommandError& e) {
        return {{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        Log::Error(std::string("headless command failed: ") + e.what());
        return {{"ok", false}, {"error", e.what()}};
    }
}

json HeadlessRunner::StepAnswer() const {
    return Ok({{"frame", engine_.frameCount()},
               {"time", engine_.time()},
               {"now", engine_.clock().Now().ToIsoString()}});
}

// Steps one frame at a time so that a quit request is noticed after the frame that made it. If the
// game asks to quit in the third frame of a step of 100, three frames run and the answer, still
// ok, carries the frame count reached.
void HeadlessRunner::StepFrames(long long frames) {
    for (long long i = 0; i < frames && !finished_; ++i) {
        engine_.StepFrames(1);
        if (engine_.quitRequested()) finished_ = true;
    }
}

// Only queues the event and runs no frame, so callers step afterwards. An unknown action throws
// before anything is queued.
void HeadlessRunner::PointerAt(const std::string& action, float x, float y) {
    InputState& input = engine_.input();
    if (action == "down") {
        input.QueuePointerDown({x, y});
    } else if (action == "move") {
        input.QueuePointerMove({x, y});
    } else if (action == "up") {
        input.QueuePointerUp({x, y});
    } else {
        throw CommandError("action must be down, move or up");
    }
}

json HeadlessRunner::Execute(const json& command) {
    const std::string cmd = Text(command, "cmd");
    if (cmd == "step") {
        const long long frames = Integer(command, "frames");
        // Zero is allowed: it runs nothing and just reports the current frame and times.
        if (frames < 0 || frames > kMaxFramesPerCommand) {
            throw CommandError("frames must be 0 to " + std::to_string(kMaxFramesPerCommand));
        }
        StepFrames(frames);
        return StepAnswer();
    }
    if (cmd == "pointer") {
        const std::string action = Text(command, "action");
        // Both numbers are read before anything is queued, so a missing y leaves no event behind.
        const double x = Number(command, "x"), y = Number(command, "y");
        PointerAt(action, static_cast<float>(x), static_cast<float>(y));
        return Ok();
    }
    if (cmd == "tap") {
        const float x = static_cast<float>(Number(command, "x"));
        const float y = static_cast<float>(Number(command, "y"));
        // Press and release get a frame each, so the game runs once with the pointer down before
        // it comes up. A tap therefore advances two frames, unless a quit request stops it.
        PointerAt("down", x, y);
        StepFrames(1);
        PointerAt("up", x, y);
        StepFrames(1);
        return Ok({{"frame", engine_.frameCount()}});
    }
    if (cmd == "drag") {
        const json& path = Field(command, "path");
        if (!path.is_array() || path.empty()) throw CommandError("path must be a list of [x, y]");
        // The whole path is checked and copied before the press is queued; a bad point near its
        // end would otherwise leave the pointer down halfway through a drag.
        std::vector<Vector2> points;
        for (const json& p : path) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                throw CommandError("path must be a list of [x, y]");
            }
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        long long k = 1;
        if (command.contains("frames_per_point")) k = Integer(command, "frames_per_point");
        // The lower bound also keeps the division below from dividing by zero.
        if (k < 1 || k > 100000) throw CommandError("frames_per_point must be 1 to 100000");
        // k frames at each point and one after the release.
        if (static_cast<long long>(points.size()) > (kMaxFramesPerCommand - 1) / k) {
            throw CommandError(FramesError("a drag"));
        }
        PointerAt("down", points.front().x, points.front().y);
        StepFrames(k);
        for (size_t i = 1; i < points.size(); ++i) {
            PointerAt("move", points[i].x, points[i].y);
            StepFrames(k);
        }
        // The release comes at the last point without a further move. A path of one point is thus
        // a press held for k frames.
        PointerAt("up", points.back().x, points.back().y);
        StepFrames(1);
        return Ok({{"frame", engine_.frameCount()}});
    }
    if (cmd == "key") {
        const std::string key = Text(command, "key");
        if (key != "back") throw CommandError("unknown key '" + key + "'");
        // Unlike tap, this runs no frame, so a command that steps has to follow.
        engine_.input().QueueKey(KeyCode::Escape);
        return Ok();
    }
    if (cmd == "app") {
        const std::string event = Text(command, "event");
        if (event == "pause" || event == "resume") {
            // The flag changes before the engine is told, so code run by SendPause that asks
            // paused() already gets the new state. Focus below keeps the same order.
            paused_ = event == "pause";
            engine_.SendPause(paused_);
        } else if (event == "focus" || event == "blur") {
            focused_ = event == "focus";
            engine_.SendFocus(focused_);
        } else if (event == "quit") {
            // This does not set finished_: commands are still answered until a quit command comes
            // or a stepped frame finds a quit request.
            engine_.SendQuit();
        } else {
            throw CommandError("event must be pause, resume, focus, blur or quit");
        }
        return Ok();
    }
    if (cmd == "clock") {
        // When a command has both fields, set wins and advance is ignored.
        if (command.contains("set")) {
            const auto when = DateTime::Parse(Text(command, "set"));
            if (!when) throw CommandError("set must be a date and time like 2026-12-23T09:00:00");
            engine_.clock().Set(*when);
        } else if (command.contains("advance")) {
            const double seconds = Number(command, "advance");
            // Negative values pass too; 1e10 seconds is about 317 years.
            if (seconds < -1e10 || seconds > 1e10) throw CommandError("advance is out of range");
            engine_.clock().Advance(seconds);
        } else {
            throw CommandError("clock needs set or advance");
        }
        return Ok({{"now", engine_.clock().Now().ToIsoString()}});
    }
    if (cmd == "scene") {
        const SceneInfo* scene = nullptr;
        if (command.contains("load")) {
            const std::string name = Text(command, "load");
            scene = engine_.FindScene(name);
            if (scene == nullptr) throw CommandError("unknown scene '" + name + "'");
        } else if (command.contains("index")) {
            const long long index = Integer(command, "index");
            // The range is checked before the cast, as 4294967296 would become 0 in a 32-bit int
            // and load the wrong scene. An index out of range leaves scene null and gets the same
            // error as an unused one.
            if (index >= 0 && index <= 1000) scene = engine_.FindScene(static_cast<int>(index));
            if (scene == nullptr)
                throw CommandError("no scene with build index " + std::to_string(index));
        } else {
            throw CommandError("scene needs load or index");
        }
        // Between frames, so the new scene's objects exist now and run from the next frame.
        engine_.LoadSceneNow(scene->name);
        return Ok();
    }
    if (cmd == "dump") {
        json state = engine_.GetSystem<Inspector>().Dump();
        state["storedSettings"] = StoredSettingsState(engine_.prefs());
        return Ok({{"state", std::move(state)}});
    }
    if (cmd == "locate" || cmd == "click") {
        const std::string path = Text(command, "path");
        Inspector& inspector = engine_.GetSystem<Inspector>();
        GameObject* object = inspector.FindByPath(path);
        if (object == nullptr) throw CommandError("no object at '" + path + "'");
        // Shared by both commands: locate also answers for an inactive object and reports that in
        // "active", while click refuses it.
        const Rect rect = inspector.ScreenRect(*object);
        const Vector2 centre = rect.center();
        if (cmd == "locate") {
            return Ok({{"x", centre.x},
                       {"y", centre.y},
                       {"w", rect.width},
                       {"h", rect.height},
                       {"active", object->activeInHierarchy()}});
        }
        if (!object->activeInHierarchy()) throw CommandError("'" + path + "' is not active");
        // The click is a pointer press at the centre of the object's rectangle, not a call on the
        // object, so it takes the same path as a tap there.
        PointerAt("down", centre.x, centre.y);
        StepFrames(1);
        PointerAt("up", centre.x, centre.y);
        StepFrames(1);
        return Ok({{"frame", engine_.frameCount()}});
    }
    if (cmd == "prefs") {
        json prefs = json::object();
        for (const auto& [key, value] : engine_.prefs().All()) prefs[key] = PrefValueJson(value);
        return Ok({{"prefs", prefs}});
    }
    if (cmd == "log") {
        json lines = json::array();
        for (const LogLine& line : log_->Take()) {
            lines.push_back({{"level", LogLevelName(line.level)}, {"text", line.text}});
        }
        return Ok({{"lines", lines}});
    }
    if (cmd == "screenshot") {
        const std::string file = Text(command, "file");
        if (file.empty()) throw CommandError("file must not be empty");
        int width = 0, height = 0;
        // WritePng reports failure through its text and fills in the size; an empty text means
        // success.
        const std::string error = engine_.GetSystem<ScreenCapture>().WritePng(file, width, height);
        if (!error.empty()) throw CommandError(error);
        return Ok({{"width", width}, {"height", height}});
    }
    if (cmd == "quit") {
        // Run still writes this answer, because it looks at finished_ only before reading the next
        // line.
        finished_ = true;
        return Ok();
    }
    // Each branch above returns or throws, so only an unmatched name gets here.
    throw CommandError("unknown command '" + cmd + "'");
}

}  // namespace pf
