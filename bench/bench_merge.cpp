// Whole merge-dice games played headless by a bot: each piece is dragged by the pointer, as a
// player drags it, onto free tiles chosen at random among the valid drops (a pair that fits
// nowhere as it lies is turned by a tap first); the game runs through its end-of-game count-up
// and the next game starts. Nothing is drawn. Once on the board's own scene, once on the shipped
// "Game" scene with every panel, the head-up display and their animations.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "merge/board/board_scene.h"
#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/screens/account_game_over.h"
#include "merge/screens/gui_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/headless/headless_runner.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/merge_scene.h"

namespace {

using namespace pf;         // NOLINT: a benchmark of one game
using namespace pf::merge;  // NOLINT

constexpr float kFrame = 1.0f / 60;

// Resident and peak resident memory of the process, in megabytes.
double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024;
    }
    return 0;
}

class Bot {
public:
    Bot(Engine& engine, unsigned seed, std::function<void()> startGame)
        : engine_(engine), rng_(seed), startGame_(std::move(startGame)) {}

    // Plays one game from its start to the start of the result screen; answers its frames.
    long long PlayGame() {
        const long long start = engine_.frameCount();
        ScoreHandler* score = ScoreHandler::instance.get();
        const int plays = score->numberOfTime;
        startGame_();
        Step(2);
        while (score->numberOfTime == plays && engine_.frameCount() - start < 500000) {
            if (!PieceReady()) {
                Step(1);
                continue;
            }
            ++drops_;
            if (!DropSomewhere()) Turn();
        }
        Step(2);
        return engine_.frameCount() - start;
    }

    long long drops() const { return drops_; }

private:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }

    Vector3 Screen(Vector3 world) const { return Camera::main()->WorldToScreenPoint(world); }

    bool PieceReady() const {
        DiceCompound* piece = DiceCompound::instance.get();
        if (piece == nullptr || piece->isDropping || Merger::instance->resolving) return false;
        if (piece->pieceDices().empty() || !piece->canDrop) return false;
        const Vector3 turn = piece->targetRotation - piece->rotationVector;
        if (turn.x * turn.x + turn.y * turn.y + turn.z * turn.z >= 1e-10f) return false;
        const Vector3 d = piece->transform()->position() - piece->homeWorld();
        return d.x * d.x + d.y * d.y < 1e-6f;
    }

    void Turn() {
        const Vector3 home = DiceCompound::instance->compoundStartPosition;
        engine_.input().QueuePointerDown({home.x, home.y});
        Step(1);
        engine_.input().QueuePointerUp({home.x, home.y});
        Step(1);
    }

    // Drags the piece onto a random valid spot; false when the piece fits nowhere as it lies.
    bool DropSomewhere() {
        DiceCompound* piece = DiceCompound::instance.get();
        GridRowsContainer* rows = GridRowsContainer::instance.get();
        const std::vector<Dice*> dice = piece->pieceDices();
        int dr = 0, dc = 0;
        if (dice.size() >= 2) {
            const Vector3 d = dice[1]->transform()->position() - dice[0]->transform()->position();
            dc = d.x > 0.45f ? 1 : (d.x < -0.45f ? -1 : 0);
            dr = d.y > 0.45f ? -1 : (d.y < -0.45f ? 1 : 0);
        }
        std::vector<GridTile*> spots;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                GridTile* first = rows->At(r, c);
                if (first == nullptr || !first->isEmpty()) continue;
                if (dice.size() >= 2) {
                    GridTile* second = rows->At(r + dr, c + dc);
                    if (second == nullptr || !second->isEmpty()) continue;
                }
                spots.push_back(first);
            }
        }
        if (spots.empty()) return false;
        GridTile* target = spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng_)];
        const Vector3 home = piece->compoundStartPosition;
        const Vector3 pieceScreen = Screen(piece->transform()->position());
        const Vector3 dieScreen = Screen(dice[0]->transform()->position());
        const Vector3 goal = Screen(target->transform()->position());
        const Vector2 end{goal.x - (dieScreen.x - pieceScreen.x),
                          goal.y - (dieScreen.y - pieceScreen.y) - piece->dragUpperOffset};
        // Up over the board's middle first, so the piece is lifted even when its spot lies
        // just above home, then onto the spot.
        const Vector3 middle = Screen({0, 1, 0});
        const Vector2 via{middle.x, middle.y - piece->dragUpperOffset};
        engine_.input().QueuePointerDown({home.x, home.y});
        Step(1);
        for (int i = 1; i <= 3; ++i) {
            const float t = static_cast<float>(i) / 3;
            engine_.input().QueuePointerMove(
                {home.x + (via.x - home.x) * t, home.y + (via.y - home.y) * t});
            Step(1);
        }
        for (int i = 1; i <= 3; ++i) {
            const float t = static_cast<float>(i) / 3;
            engine_.input().QueuePointerMove(
                {via.x + (end.x - via.x) * t, via.y + (end.y - via.y) * t});
            Step(1);
        }
        Step(6);
        engine_.input().QueuePointerUp(end);
        Step(1);
        return true;
    }

    Engine& engine_;
    std::mt19937 rng_;
    std::function<void()> startGame_;
    long long drops_ = 0;
};

void PlayGames(benchmark::State& state, Engine& engine, Bot& bot, LogCapture& log) {
    long long frames = 0, games = 0, points = 0;
    for (auto _ : state) {
        frames += bot.PlayGame();
        ++games;
        points += ScoreHandler::instance->score;
        // Records that only tests read: kept short so a long run measures the game alone.
        engine.GetSystem<AudioSystem>().ClearPlayed();
        log.Take();
    }
    const auto rate = benchmark::Counter::kIsRate;
    state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), rate);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), rate);
    state.counters["frames_per_game"] = static_cast<double>(frames) / static_cast<double>(games);
    state.counters["drops_per_game"] =
        static_cast<double>(bot.drops()) / static_cast<double>(games);
    state.counters["score_per_game"] = static_cast<double>(points) / static_cast<double>(games);
    state.counters["rss_MB"] = StatusMegabytes("VmRSS:");
    state.counters["peak_rss_MB"] = StatusMegabytes("VmHWM:");
}

EngineConfig Config() {
    EngineConfig config;
    config.seed = 20261223;
    config.now = DateTime{2026, 12, 23, 9, 0, 0};
    return config;
}

// The board alone; games end through the coins count-up into the end-of-game routine.
void BM_MergeBotWholeGames(benchmark::State& state) {
    LogCapture log;  // the game's log lines stay out of the report
    Engine engine(Config());
    engine.RegisterScene("Board", 0, [](Engine& e) {
        BuildBoard(e);
        e.CreateObject("AccountGameOver")->AddComponent<AccountGameOver>();
    });
    engine.LoadSceneNow("Board");
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    Bot bot(engine, 7, [] { GameManager::instance->StartGame(); });
    PlayGames(state, engine, bot, log);
}
BENCHMARK(BM_MergeBotWholeGames)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The shipped scene: each game is started as the menu's play button starts it and ends on the
// result panel.
void BM_MergeBotWholeGamesInTheGameScene(benchmark::State& state) {
    LogCapture log;
    Engine engine(Config());
    PlayerPrefs::SetInt("TUTORIALSHOWN", 1);
    PlayerPrefs::SetString("fristUseDustbin", "true");
    RegisterMergeScene(engine);
    engine.LoadSceneNow("Game");
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    HeadlessRunner runner(engine);
    bool first = true;
    // The first game starts from the menu; every later one from the result panel's restart
    // button, pressed once the panel has come in.
    Bot bot(engine, 7, [&] {
        if (first) {
            first = false;
            GUIManager::instance->callgame();
            return;
        }
        for (int i = 0; i < 600; ++i) {
            if (runner.Handle(R"({"cmd":"click","path":"Canvas/Result/RestartButton"})")["ok"] ==
                true) {
                return;
            }
            engine.Step(kFrame);
        }
    });
    PlayGames(state, engine, bot, log);
}
BENCHMARK(BM_MergeBotWholeGamesInTheGameScene)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
