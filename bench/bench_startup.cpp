// Start-up of the pebblefort executable, from launch to its first drawn frame:
//   headless: launch to the answer of a screenshot command sent as the very first command;
//   window:   launch to the log line "first frame drawn after N ms" (needs a display; run the
//             program under xvfb-run when there is none).
// Each iteration launches a fresh process; the time is measured from before the launch.
// And its end: SIGTERM sent to the window app, measured until the process has exited.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string AppPath() {
    const char* override = std::getenv("PEBBLEFORT_APP");
    return override != nullptr && *override != '\0' ? override : PF_APP_PATH;
}

// A launched app with its standard input and one output stream on pipes.
class Launched {
public:
    // Launches `args` with stdin piped; `readStderr` picks which output is piped back (the other
    // goes to /dev/null).
    Launched(const std::vector<std::string>& args, bool readStderr) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], readStderr ? 2 : 1);
        posix_spawn_file_actions_addopen(&actions, readStderr ? 1 : 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        output_ = out[0];
    }
    ~Launched() {
        if (stdin_ >= 0) close(stdin_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (output_ >= 0) close(output_);
    }
    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;

    bool ok() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Sends SIGTERM and waits for the process to end: the milliseconds it took, and whether it
    // exited with status 0.
    std::pair<double, bool> Terminate() {
        const Clock::time_point start = Clock::now();
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        pid_ = -1;
        return {ms, WIFEXITED(status) && WEXITSTATUS(status) == 0};
    }
    void Send(const std::string& line) {
        const std::string text = line + "\n";
        if (write(stdin_, text.data(), text.size()) < 0) return;
    }
    // The first output line containing `text`, waiting at most `timeout`.
    std::optional<std::string> WaitForLine(const std::string& text, std::chrono::seconds timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        for (;;) {
            size_t newline;
            while ((newline = buffer_.find('\n')) != std::string::npos) {
                std::string line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                if (line.find(text) != std::string::npos) return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd p{output_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = read(output_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1, output_ = -1;
    std::string buffer_;
};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Launch to the answer of a first `screenshot` command, drawn by the software renderer.
void BM_StartupHeadlessFirstScreenshot(benchmark::State& state, const char* scene) {
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("pf_bench_startup_" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Launched app({AppPath(), "--headless", "--prefs", ":memory:", "--scene", scene}, false);
        if (!app.ok()) {
            state.SkipWithError("cannot launch pebblefort");
            break;
        }
        app.Send(R"({"cmd":"screenshot","file":")" + shot.string() + R"("})");
        const std::optional<std::string> answer =
            app.WaitForLine("\"ok\"", std::chrono::seconds(20));
        const double ms = MillisecondsSince(start);
        if (!answer || answer->find("\"ok\":true") == std::string::npos) {
            state.SkipWithError(("no screenshot: " + answer.value_or("no answer")).c_str());
            break;
        }
        state.SetIterationTime(ms / 1000);
        app.Send(R"({"cmd":"quit"})");
    }
    std::error_code ec;
    std::filesystem::remove(shot, ec);
}
// The start a player sees first (its splash cover), the hub, the developer's launcher, the
// smallest scene, and the one that paints every sprite.
BENCHMARK_CAPTURE(BM_StartupHeadlessFirstScreenshot, Start, "Start")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupHeadlessFirstScreenshot, MainScene, "MainScene")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupHeadlessFirstScreenshot, Launcher, "Launcher")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupHeadlessFirstScreenshot, Demo, "Demo")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupHeadlessFirstScreenshot, Gallery, "Gallery")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Launch to the window's first presented frame, read from the app's own log line.
void BM_StartupWindowFirstFrame(benchmark::State& state, const char* scene) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("needs a display: run under xvfb-run -a");
        return;
    }
    double reported = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Launched app({AppPath(), "--scene", scene, "--prefs", ":memory:"}, true);
        if (!app.ok()) {
            state.SkipWithError("cannot launch pebblefort");
            break;
        }
        const std::optional<std::string> line =
            app.WaitForLine("first frame drawn after", std::chrono::seconds(20));
        const double ms = MillisecondsSince(start);
        if (!line) {
            state.SkipWithError("the window drew no frame");
            break;
        }
        state.SetIterationTime(ms / 1000);
        const size_t after = line->find("after ") + 6;
        reported += std::strtod(line->c_str() + after, nullptr);
    }
    // What the app counts itself, from when its own code began to run.
    state.counters["app_reported_ms"] =
        benchmark::Counter(reported, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_StartupWindowFirstFrame, Start, "Start")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupWindowFirstFrame, MainScene, "MainScene")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupWindowFirstFrame, Launcher, "Launcher")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupWindowFirstFrame, Demo, "Demo")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartupWindowFirstFrame, Gallery, "Gallery")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Seconds of processor time the process has used so far (user and system), from /proc.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0;
    // After the name: state is field 3 of the file, utime and stime fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::strtod(field.c_str(), nullptr);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of one core the window app takes on a screen left alone: started, given five seconds
// to settle (the start scene's timers, the first textures), then watched for ten seconds. The
// time reported is the ten seconds; `core_percent` is what counts.
void BM_WindowIdleCpu(benchmark::State& state, const char* scene) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("needs a display: run under xvfb-run -a");
        return;
    }
    double percent = 0;
    for (auto _ : state) {
        // Its log goes to /dev/null: nobody reads the pipe while it runs.
        Launched app({AppPath(), "--scene", scene, "--prefs", ":memory:"}, false);
        if (!app.ok()) {
            state.SkipWithError("cannot launch pebblefort");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double before = CpuSeconds(app.pid());
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double used = CpuSeconds(app.pid()) - before;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (before < 0 || used < 0) {
            state.SkipWithError("the app ended early");
            break;
        }
        state.SetIterationTime(seconds);
        percent += 100 * used / seconds;
    }
    state.counters["core_percent"] =
        benchmark::Counter(percent, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_WindowIdleCpu, Start, "Start")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, MainScene, "MainScene")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowIdleCpu, Launcher, "Launcher")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// SIGTERM to the window app until it has exited: sent as soon as the first frame is drawn (while
// the sound device opens) or after a second of running, with its stored settings in a file.
void BM_WindowEndsOnSigterm(benchmark::State& state, const char* scene, int afterMs) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("needs a display: run under xvfb-run -a");
        return;
    }
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                        ("pf_bench_sigterm_" + std::to_string(getpid()) + ".db");
    for (auto _ : state) {
        Launched app({AppPath(), "--scene", scene, "--prefs", prefs.string()}, true);
        if (!app.ok()) {
            state.SkipWithError("cannot launch pebblefort");
            break;
        }
        if (!app.WaitForLine("first frame drawn after", std::chrono::seconds(20))) {
            state.SkipWithError("the window drew no frame");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        const auto [ms, exited] = app.Terminate();
        if (!exited) {
            state.SkipWithError("the app did not exit with status 0 on SIGTERM");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        std::error_code ec;
        std::filesystem::remove(prefs.string() + suffix, ec);
    }
}
BENCHMARK_CAPTURE(BM_WindowEndsOnSigterm, StartAtFirstFrame, "Start", 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_WindowEndsOnSigterm, StartAfterASecond, "Start", 1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_WindowEndsOnSigterm, MainSceneAfterASecond, "MainScene", 1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
