// The rules of mini-game 1 alone: seeded random games, one placement after another on a random
// cell with the chains it sets off, on a fresh engine whose stored settings are in memory. A game
// that is over starts again.
#include <benchmark/benchmark.h>

#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "minigames/game1/rules/game1_data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace {

using pf::game1::Game1DataLoader;
using pf::game1::Game1Event;
using ChainStep = Game1DataLoader::ChainStep;

// The steps as the game's view runs them between its animations, each one saving the slot.
void PlaceStepByStep(Game1DataLoader& loader, int index) {
    if (loader.TakeLife(index) == 0) return;
    ChainStep step = loader.ResolveLife(index) ? ChainStep::Merged : ChainStep::None;
    while (step != ChainStep::None) {
        if (step == ChainStep::Merged) {
            loader.AddLife();
            loader.Down();
        }
        step = loader.AutoDelete();
    }
}

template <typename Place>
void PlayGames(benchmark::State& state, Place place) {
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
        place(loader, taps.Range(0, Game1DataLoader::CELL_COUNT));
        for (const Game1Event& event : loader.events()) {
            merges += event.kind == Game1Event::Kind::merge ? 1 : 0;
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

// One call per placement: the slot is written once, when the chain is over.
void BM_Game1Placements(benchmark::State& state) {
    PlayGames(state, [](Game1DataLoader& loader, int index) { loader.PlaceAndResolve(index); });
}
BENCHMARK(BM_Game1Placements);

void BM_Game1PlacementsStepByStep(benchmark::State& state) {
    PlayGames(state, PlaceStepByStep);
}
BENCHMARK(BM_Game1PlacementsStepByStep);

}  // namespace
