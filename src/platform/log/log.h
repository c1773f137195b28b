#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/log_text.h"

namespace pf {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to every attached sink; with none attached they go to stderr.
// Every line passes through EscapeLogText, so outside text in it (a server's answer, a path) can
// never forge a line or reach the terminal as control characters. Thread-safe: workers may log too.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    // The same, also handing over (once, to whoever asks first) the lines logged before the
    // first sink of the process was attached, up to a thousand of them.
    static int AddSink(Sink sink, std::vector<LogLine>* earlyLines);
    static void RemoveSink(int id);
    // Whether lines also go to stderr while sinks are attached.
    static void SetEcho(bool echo);
    // Detaches every sink and forgets the early lines; what follows counts as start-up again.
    static void Reset();
};

// Collects every line logged while it lives; tests assert on it.
class LogCapture {
public:
    // ProcessStart also takes the lines logged before the first sink was attached (start-up),
    // when no capture took them before.
    enum class Since { Now, ProcessStart };
    explicit LogCapture(Since since = Since::Now);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Lines since the last call of Take.
    std::vector<LogLine> Take();
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sink_ = 0;
};

}  // namespace pf
