// The rules of mini-game 1 alone: seeded random games, one placement after another with the
// chains it sets off, on a fresh engine with in-memory stored settings.
#include <benchmark/benchmark.h>

#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "minigames/game1/game1_data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace {

using pf::game1::Game1DataLoader;

void BM_Game1Placements(benchmark::State& state) {
    pf::Engine engine;
    pf::hub::Configs::TLifes.Put("1", {1, 1, 50});
    pf::hub::Configs::TLifes.Put("2", {2, 2, 30});
    pf::hub::Configs::TLifes.Put("3", {3, 3, 20});
    pf::PlayerPrefs::SetInt(Game1DataLoader::GUIDE_KEY, 1);
    pf::hub::GM::GetInstance().Init();
    Game1DataLoader& loader = Game1DataLoader::GetInstance();
    loader.SetSeed(12345);
    loader.Start();
    pf::RandomSource taps(99);
    int64_t placements = 0, merges = 0, games = 0;
    for (auto _ : state) {
        if (loader.IsGameOver()) {
            loader.StartNewGame();
            ++games;
        }
        loader.PlaceAndResolve(taps.Range(0, Game1DataLoader::CELL_COUNT));
        for (const auto& event : loader.events()) {
            merges += event.kind == pf::game1::Game1Event::Kind::merge ? 1 : 0;
        }
        loader.TakeEvents();
        ++placements;
    }
    state.counters["placements/s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
    state.counters["merges/placement"] =
        placements > 0 ? static_cast<double>(merges) / static_cast<double>(placements) : 0.0;
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_Game1Placements);

}  // namespace
