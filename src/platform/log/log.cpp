/*
 * Sends each log line to the attached sinks, or to stderr when there are none, and keeps the lines
 * of start-up until a caller asks for them. All of this shares one LogState guarded by its mutex;
 * Write copies the sinks under the lock and calls them after releasing it. LogCapture is such a
 * sink: it registers itself on construction, collects lines under a mutex of its own and
 * unregisters on destruction.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>

namespace pf {
namespace {

// Lines logged before the first sink was attached: start-up (opening the stored settings, say)
// happens before anyone can capture, and a capture that asks for them still sees it.
constexpr size_t kMaxEarlyLines = 1000;

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = false;
    bool recordingEarly = true;
    std::vector<LogLine> earlyLines;
};

// Built on first use, so code that logs while the statics of other files are still being
// initialized finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    bool toStderr = false;
    // Escaped once, before the lock is taken, so the sinks, stderr and the early lines all get the
    // same text.
    const LogLine line{level, EscapeLogText(text)};
    {
        std::lock_guard lock(s.mutex);
        // Copied here and called later: the mutex is not recursive, and a sink that itself logs or
        // adds a sink would lock it a second time.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        toStderr = s.sinks.empty() || s.echo;
        // When the list is full, new lines are dropped and the oldest stay.
        if (s.recordingEarly && s.earlyLines.size() < kMaxEarlyLines) s.earlyLines.push_back(line);
    }
    if (toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(),
                     static_cast<int>(line.text.size()), line.text.data());
    }
    for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    return AddSink(std::move(sink), nullptr);
}

int Log::AddSink(Sink sink, std::vector<LogLine>* earlyLines) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    // From now on lines reach a sink; what came before is handed over once, with no gap.
    s.recordingEarly = false;
    // With a null pointer the early lines stay stored, for a later caller that does ask.
    if (earlyLines != nullptr) *earlyLines = std::exchange(s.earlyLines, {});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

// nextId keeps counting, so a capture that outlives the reset cannot remove a newer sink with its
// old id.
void Log::Reset() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
    s.echo = false;
    s.recordingEarly = true;
    s.earlyLines.clear();
}

LogCapture::LogCapture(Since since) {
    std::vector<LogLine> early;
    sink_ = Log::AddSink(
        [this](const LogLine& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        },
        since == Since::ProcessStart ? &early : nullptr);
    // The sink is already live and another thread may have logged through it by now, so the early
    // lines go in front to keep the order.
    if (!early.empty()) {
        std::lock_guard lock(mutex_);
        lines_.insert(lines_.begin(), early.begin(), early.end());
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Empties the list, so Lines, Contains and Count then see just what was logged afterwards.
std::vector<LogLine> LogCapture::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

// Searches the text as escaped: a line break was stored as a backslash and an n, so a raw one
// finds nothing. An empty text matches as soon as one line is there.
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace pf
