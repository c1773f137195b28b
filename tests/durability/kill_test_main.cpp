// Kills the app with SIGKILL at random moments of real play and checks, after each kill, that
// its stored settings open and hold exactly what the app had written: every value it reported
// stored before the kill, plus nothing but whole writes of the command it was running.
//
// Each run of the app (A) plays one flow on the settings file; a shadow run (B) starts from a
// copy of the same file with the same options and gets the same commands, so it goes through the
// same states (a headless run replays exactly). A is killed a random time into a random move;
// B then plays that move one primitive command at a time and reports its store after each, which
// gives every state A's store may have been in when it died.
//
//   pf_kill_test --app build/release/pebblefort [--kills 100] [--seed N] [--work DIR] [--keep]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "durability/app_child.h"
#include "durability/play.h"
#include "durability/store_check.h"

namespace pf::durability {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kAnswerTimeoutMs = 120000;

struct Options {
    std::string app;
    int kills = 100;
    std::uint32_t seed = 0;
    std::string work;
    bool keep = false;
};

// Moves whose values the run checks by name (everything stored is compared; these are the
// player's progress the report counts separately).
const std::vector<std::string> kProgressKeys{
    "LocalData_Diamond",     "LocalData_Lv",        "LocalData_Exp",          "LocalData_OldGame",
    "LocalData_OldLife",     "LocalData_OldScore",  "LocalData_Record_Score", "LocalData_SignData",
    "LocalData_SerialLogin", "LocalData_LastLogin", "SPECIALPOINTS",          "HIGHSCORE",
    "LIFETIMESCORE",         "playTimes",
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string Timestamp(std::time_t seconds) {
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

// A problem with the run itself (the app hung, the two runs went apart), not with the store.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A and B, spoken to together.
class Pair {
public:
    Pair(AppChild& a, AppChild& b) : a_(a), b_(b) {}

    json Both(const json& command) {
        const std::string line = command.dump();
        a_.Write(line);
        b_.Write(line);
        const json answerA = Answer(a_, line, "app");
        const json answerB = Answer(b_, line, "shadow");
        if (command.value("cmd", "") == "prefs" && answerA != answerB) {
            throw RunError("the shadow run stored other values than the app: " +
                           Difference(answerA.value("prefs", json::object()),
                                      answerB.value("prefs", json::object())));
        }
        if (answerA.value("ok", false) != answerB.value("ok", false)) {
            throw RunError("the shadow run answered '" + line + "' otherwise than the app");
        }
        return answerA;
    }

    // One command to one of the two, and its answer.
    static json Ask(AppChild& child, const json& command, const char* who) {
        child.Write(command.dump());
        return Answer(child, command.dump(), who);
    }

    static json Answer(AppChild& child, const std::string& line, const char* who) {
        const auto answer = child.ReadLine(kAnswerTimeoutMs);
        if (!answer) throw RunError(std::string("the ") + who + " gave no answer to " + line);
        json parsed = json::parse(*answer, nullptr, false);
        if (parsed.is_discarded()) throw RunError(std::string("the ") + who + " answered no JSON");
        return parsed;
    }

private:
    AppChild& a_;
    AppChild& b_;
};

struct Tally {
    int kills = 0;
    int aimed = 0;  // timed to land in a frame that writes settings
    int duringStart = 0;
    int duringCommand = 0;
    int idle = 0;
    int storeChanging = 0;  // the killed command wrote settings
    int withinStep = 0;     // the file held part of one frame's writes
    int atLastAnswer = 0;   // the file held what the app last reported
    int faults = 0;
    int runErrors = 0;
    std::map<std::string, int> flows;
    std::map<std::string, int> progressChanged;  // kills whose command changed that key
    std::size_t keysCompared = 0;
    int maxKeys = 0;
};

class KillRun {
public:
    explicit KillRun(Options options) : options_(std::move(options)), random_(options_.seed) {}

    int Run() {
        fs::create_directories(options_.work);
        file_ = options_.work + "/prefs.db";
        shadow_ = options_.work + "/shadow/prefs.db";
        std::printf("kill-test: seed %u, %d kills, app %s, files in %s\n", options_.seed,
                    options_.kills, options_.app.c_str(), options_.work.c_str());
        const auto started = Clock::now();
        for (int k = 0; k < options_.kills; ++k) {
            try {
                Session(k);
            } catch (const RunError& error) {
                ++tally_.runErrors;
                std::printf("kill %d: RUN ERROR: %s\n", k + 1, error.what());
            }
            std::fflush(stdout);
        }
        const double seconds = Ms(Clock::now() - started) / 1000.0;
        Summary(seconds);
        if (!options_.keep && tally_.faults == 0 && tally_.runErrors == 0) {
            std::error_code error;
            fs::remove_all(options_.work, error);
        }
        return tally_.faults == 0 && tally_.runErrors == 0 ? 0 : 1;
    }

private:
    int Roll(int below) { return std::uniform_int_distribution(0, below - 1)(random_); }

    std::vector<std::string> Args(const std::string& prefs, const std::string& data, Flow flow,
                                  std::uint32_t appSeed, const std::string& now) const {
        return {"--headless",     "--prefs", prefs,
                "--data",         data,      "--scene",
                StartScene(flow), "--seed",  std::to_string(appSeed),
                "--now",          now};
    }

    // B starts from A's file as it is now (closed by the reader, so whole in the main file).
    void CopyToShadow() {
        std::error_code error;
        fs::remove_all(fs::path(shadow_).parent_path(), error);
        fs::create_directories(fs::path(shadow_).parent_path());
        for (const char* suffix : {"", "-wal"}) {
            if (fs::exists(file_ + suffix)) {
                fs::copy_file(file_ + suffix, shadow_ + suffix,
                              fs::copy_options::overwrite_existing);
            }
        }
    }

    // Every `step` of more than one frame as single frames, so B can report each frame.
    static std::vector<json> OneFrameAtATime(const Move& move) {
        std::vector<json> lines;
        for (const json& line : move.lines) {
            const int frames = line.value("frames", 0);
            if (line.value("cmd", "") == "step" && frames > 1) {
                for (int i = 0; i < frames; ++i) lines.push_back({{"cmd", "step"}, {"frames", 1}});
            } else {
                lines.push_back(line);
            }
        }
        return lines;
    }

    void Session(int k) {
        const Flow flow = static_cast<Flow>(Roll(3));
        const std::uint32_t appSeed = static_cast<std::uint32_t>(random_());
        // A later start each time: some runs begin on a new day (the daily reset, the sign-in).
        const std::string now = Timestamp(1798538400 + static_cast<std::time_t>(k) * 5 * 3600);
        const bool killAtStart = Roll(10) == 0;
        // Mini-game 1 takes a few moves to reach its board.
        int movesBefore = killAtStart ? 0 : (flow == Flow::Game1 ? 4 : 1) + Roll(14);
        ++tally_.flows[FlowName(flow)];

        CopyToShadow();
        const std::string log = options_.work + "/app.log";
        const auto spawned = Clock::now();
        // A killed at start-up starts once B has gone through the move, so the kill's timing
        // counts from its start.
        std::optional<AppChild> a;
        const auto startA = [&] {
            a.emplace(options_.app, Args(file_, options_.work + "/data", flow, appSeed, now), log);
        };
        if (!killAtStart) startA();
        AppChild b(options_.app, Args(shadow_, options_.work + "/shadow/data", flow, appSeed, now),
                   options_.work + "/shadow/app.log");
        if ((a && !a->running()) || !b.running()) throw RunError("the app could not be started");
        Pair both(a ? *a : b, b);
        Player player(flow, static_cast<std::uint32_t>(random_()),
                      [&](const json& command) { return both.Both(command); });

        json lastReported = stored_;
        Move move;
        json state;
        if (!killAtStart) {
            state = both.Both({{"cmd", "dump"}})["state"];
            const json& settings = state["storedSettings"];
            if (!settings.value("saving", false)) {
                ++tally_.faults;
                std::printf("kill %d: FAULT: the app does not save to the store it reopened: %s\n",
                            k + 1, settings.dump().c_str());
            }
            for (int i = 0; i < movesBefore; ++i) {
                Move played = player.Next(state);
                for (const json& line : played.lines) both.Both(line);
                lastReported = both.Both({{"cmd", "prefs"}})["prefs"];
                state = both.Both({{"cmd", "dump"}})["state"];
            }
        }

        // B first: the states A's store may go through in the move, line by line, and how long
        // each line takes. A move that writes nothing is played by A too and another one is
        // chosen, a few times, so most kills land in moves that write.
        std::vector<json> lines;
        std::vector<json> states;
        std::vector<double> lineMs;
        std::vector<std::size_t> writing;
        double shadowStartMs = 0;
        std::size_t offset = 0;
        for (int tries = 0;; ++tries) {
            move = killAtStart ? player.Opening() : player.Next(state);
            lines = OneFrameAtATime(move);
            states = {lastReported};
            if (killAtStart) {
                states.push_back(Pair::Ask(b, {{"cmd", "prefs"}}, "shadow")["prefs"]);
                shadowStartMs = Ms(Clock::now() - spawned);
            }
            offset = states.size() - 1;
            lineMs.clear();
            writing.clear();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto began = Clock::now();
                Pair::Ask(b, lines[i], "shadow");
                lineMs.push_back(Ms(Clock::now() - began));
                states.push_back(Pair::Ask(b, {{"cmd", "prefs"}}, "shadow")["prefs"]);
                if (!Difference(states[offset + i], states[offset + i + 1]).empty()) {
                    writing.push_back(i);
                }
            }
            if (killAtStart || !writing.empty() || tries == 3) break;
            for (const json& line : lines) Pair::Ask(*a, line, "app");
            lastReported = both.Both({{"cmd", "prefs"}})["prefs"];
            state = both.Both({{"cmd", "dump"}})["state"];
            ++movesBefore;
        }
        b.Finish(10000);

        // The kill: A gets the whole move at once and dies at a random moment of it, two times
        // in three within a frame that writes settings when the move has one.
        auto from = Clock::now();
        if (killAtStart) {
            startA();
            if (!a->running()) throw RunError("the app could not be started");
        }
        for (const json& line : lines) a->Write(line.dump());
        std::optional<std::size_t> aimedAt;
        double delayMs = 0;
        if (!writing.empty() && Roll(3) != 0) {
            aimedAt = writing[static_cast<std::size_t>(Roll(static_cast<int>(writing.size())))];
            for (std::size_t i = 0; i < *aimedAt; ++i) Pair::Answer(*a, lines[i].dump(), "app");
            delayMs = std::uniform_real_distribution(0.0, 1.5 * lineMs[*aimedAt])(random_);
            from = Clock::now();
        } else {
            // B's times include a round trip per line that A, given them all at once, does not
            // wait for: the scale follows where the kills land.
            double total = shadowStartMs;
            for (const double ms : lineMs) total += ms;
            delayMs = std::uniform_real_distribution(0.0, timeScale_ * total)(random_);
        }
        std::this_thread::sleep_until(
            from + std::chrono::microseconds(static_cast<long long>(delayMs * 1000)));
        std::vector<std::string> answered = a->Kill();
        if (!aimedAt && !lines.empty()) {
            if (answered.size() >= lines.size()) timeScale_ = std::max(0.05, timeScale_ * 0.8);
            if (answered.size() * 10 < lines.size()) timeScale_ = std::min(1.5, timeScale_ * 1.1);
        }
        const std::size_t answeredBefore = aimedAt ? *aimedAt : 0;
        answered.insert(answered.begin(), answeredBefore, std::string());

        // A line answered is a write acknowledged: the store holds at least that state.
        const std::size_t floor =
            killAtStart && answered.empty() ? 0 : offset + std::min(answered.size(), lines.size());
        const StoreReading reading = ReadStore(file_);
        const Placement placement = Place(reading.values, states, floor);
        Record(k, flow, movesBefore, move, lines, answered.size(), delayMs, killAtStart,
               aimedAt.has_value(), states, reading, placement);
        stored_ = reading.values;
    }

    void Record(int k, Flow flow, int movesBefore, const Move& move, const std::vector<json>& lines,
                std::size_t answered, double delayMs, bool killAtStart, bool aimed,
                const std::vector<json>& states, const StoreReading& reading,
                const Placement& placement) {
        ++tally_.kills;
        if (aimed) ++tally_.aimed;
        std::string moment;
        if (killAtStart && answered == 0) {
            ++tally_.duringStart;
            moment = "during start-up";
        } else if (answered < lines.size()) {
            ++tally_.duringCommand;
            moment = "at command " + std::to_string(answered + 1) + "/" +
                     std::to_string(lines.size()) + " (" + lines[answered].value("cmd", "") + ")";
        } else {
            ++tally_.idle;
            moment = "after the move's last answer";
        }
        const bool changing = !Difference(states.front(), states.back()).empty();
        if (changing) ++tally_.storeChanging;
        for (const std::string& key : kProgressKeys) {
            const bool before = states.front().contains(key);
            if (before != states.back().contains(key) ||
                (before && states.front()[key] != states.back()[key])) {
                ++tally_.progressChanged[key];
            }
        }
        tally_.keysCompared += reading.values.size();
        tally_.maxKeys = std::max(tally_.maxKeys, static_cast<int>(reading.values.size()));

        std::string verdict;
        bool fault = false;
        if (!reading.problem.empty()) {
            fault = true;
            verdict = "FAULT: the store did not open cleanly: " + reading.problem;
        } else if (placement.kind == Placement::Kind::Lost) {
            fault = true;
            verdict =
                "FAULT: the store holds no state the app went through: " + placement.difference;
        } else if (placement.kind == Placement::Kind::WithinStep) {
            // The app stores a frame's values together: a file with only some of them holds a
            // state that never was (a day marked taken without its diamonds).
            ++tally_.withinStep;
            fault = true;
            verdict = "FAULT: the store holds part of one frame's writes:";
            for (const std::string& key : placement.arrived) verdict += " +" + key;
            for (const std::string& key : placement.pending) verdict += " -" + key;
        } else {
            if (placement.index == 0) ++tally_.atLastAnswer;
            verdict = "ok, state " + std::to_string(placement.index) + "/" +
                      std::to_string(states.size() - 1);
        }
        if (fault) ++tally_.faults;
        std::printf("kill %d/%d: %s, %d moves, '%s' killed %.2f ms %s %s, %zu keys%s: %s\n", k + 1,
                    options_.kills, FlowName(flow), movesBefore, move.what.c_str(), delayMs,
                    aimed ? "into a writing frame," : "into the move,", moment.c_str(),
                    reading.values.size(), changing ? " (being written)" : "", verdict.c_str());
    }

    void Summary(double seconds) {
        std::printf("\nkill-test summary (seed %u)\n", options_.seed);
        std::printf("  kills: %d (merge %d, hub %d, game1 %d)\n", tally_.kills,
                    tally_.flows["merge"], tally_.flows["hub"], tally_.flows["game1"]);
        std::printf(
            "  moments: %d during start-up, %d while a command ran, %d after its answer; "
            "%d timed into a frame that writes settings\n",
            tally_.duringStart, tally_.duringCommand, tally_.idle, tally_.aimed);
        std::printf(
            "  killed in a move that wrote settings: %d (file held part of one frame's "
            "writes: %d)\n",
            tally_.storeChanging, tally_.withinStep);
        std::printf("  stored values compared: %zu (up to %d keys a store)\n", tally_.keysCompared,
                    tally_.maxKeys);
        std::printf("  progress keys written by a killed move:");
        for (const auto& [key, count] : tally_.progressChanged) {
            std::printf(" %s %d", key.c_str(), count);
        }
        std::printf("\n  faults: %d, run errors: %d, time %.1f s\n", tally_.faults,
                    tally_.runErrors, seconds);
    }

    Options options_;
    std::mt19937 random_;
    std::string file_;
    std::string shadow_;
    json stored_ = json::object();
    double timeScale_ = 1.0;
    Tally tally_;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--app" && hasValue) {
            options.app = argv[++i];
        } else if (arg == "--kills" && hasValue) {
            options.kills = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--work" && hasValue) {
            options.work = argv[++i];
        } else if (arg == "--keep") {
            options.keep = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.app.empty() || options.kills < 1) return std::nullopt;
    if (options.work.empty()) {
        std::string folder = (fs::temp_directory_path() / "pf-kill-test-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) return std::nullopt;
        options.work = folder;
    }
    return options;
}

}  // namespace
}  // namespace pf::durability

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    const auto options = pf::durability::ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: pf_kill_test --app PEBBLEFORT [--kills N] [--seed N] [--work DIR] "
                     "[--keep]\n");
        return 2;
    }
    return pf::durability::KillRun(*options).Run();
}
