// Start-up of the tools `pebblefort` runs without a window, side by side with a plain C++ program
// that links only the standard library: each iteration launches the plain program and then the
// command, each with one line on its standard input, and times each from before its launch to
// its exit. `x_plain` is the command's time over the plain program's in the same iterations.
//   Plain:  the plain program alone
//   Solve:  `pebblefort solve` answering one board
//   Tables: `pebblefort tables` on the shipped assets
//   Help:   `pebblefort --help`, which is the full app's (for reference)
// PEBBLEFORT_APP picks the executable measured.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string AppPath() {
    const char* override = std::getenv("PEBBLEFORT_APP");
    return override != nullptr && *override != '\0' ? override : PF_APP_PATH;
}

// Launches `args` with `input` on its standard input and its output read to the end (stderr to
// /dev/null), and waits for its exit: the milliseconds from before the launch, or nothing when
// it could not be launched or did not exit with status 0.
std::optional<double> RunToExit(const std::vector<std::string>& args, const std::string& input) {
    const Clock::time_point start = Clock::now();
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const bool launched = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    // One short line fits the pipe, so this never waits on the child. A child that reads no
    // input may be gone already: the write then fails instead of raising SIGPIPE.
    static const bool ignoreSigpipe = signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    if (launched && ignoreSigpipe && write(in[1], input.data(), input.size()) < 0) {
        // It ends all the same.
    }
    close(in[1]);
    char chunk[4096];
    while (read(out[0], chunk, sizeof chunk) > 0) {
    }
    close(out[0]);
    if (!launched) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const std::vector<std::string> kPlain = {PF_PLAIN_PROGRAM_PATH};
const std::string kBoard = "H 2,4,2; V 0,0,3\n";

void BM_Plain(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<double> ms = RunToExit(kPlain, kBoard);
        if (!ms) {
            state.SkipWithError("the plain program failed");
            break;
        }
        state.SetIterationTime(*ms / 1000);
    }
}
BENCHMARK(BM_Plain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Command(benchmark::State& state, std::vector<std::string> args) {
    args.insert(args.begin(), AppPath());
    double plainMs = 0, commandMs = 0;
    for (auto _ : state) {
        const std::optional<double> plain = RunToExit(kPlain, kBoard);
        const std::optional<double> command = RunToExit(args, kBoard);
        if (!plain || !command) {
            state.SkipWithError(plain ? "the command failed" : "the plain program failed");
            break;
        }
        plainMs += *plain;
        commandMs += *command;
        state.SetIterationTime(*command / 1000);
    }
    state.counters["plain_ms"] = benchmark::Counter(plainMs, benchmark::Counter::kAvgIterations);
    state.counters["x_plain"] = plainMs > 0 ? commandMs / plainMs : 0;
}
BENCHMARK_CAPTURE(BM_Command, Solve, std::vector<std::string>{"solve"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_Command, Tables, std::vector<std::string>{"tables", PF_ASSETS_DIR})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_Command, Help, std::vector<std::string>{"--help"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
