// How long the match clock takes to catch up after an absence in a tower that holds only its
// starting pieces: the fixed cost of the tick loop that every feature adds to.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/TowerCurrentMatch.h"
#include "support/TowerTestGame.h"

namespace {

void BM_CatchUpSixteenHours(benchmark::State& state) {
    // Kept past its iteration: freeing the game is no part of the catch-up and happens off the clock.
    std::unique_ptr<TowerTestGame> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        game = std::make_unique<TowerTestGame>(TowerDateTime::FromCivil(2026, 1, 1, 10, 30, 0),
                                               TowerTestGame::ShippedConfigFolder());
        TowerTestGame& bench = *game;
        TowerCurrentMatch& match = bench.StartNewMatch();
        bench.clock.SetLocalNow(bench.clock.GetLocalNow().AddWholeSeconds(57'600));
        state.ResumeTiming();
        while (match.Clock().GetSecondsSinceLastProcessedDate() >= 1.0f) {
            bench.clock.Advance(1.0 / 30.0);
            bench.Frame();
        }
        benchmark::DoNotOptimize(match.Clock().totalPlayedRealSeconds);
    }
    state.SetItemsProcessed(state.iterations() * 57'600);
}
BENCHMARK(BM_CatchUpSixteenHours)->Unit(benchmark::kMillisecond);

void BM_OneSecondTick(benchmark::State& state) {
    TowerTestGame bench(TowerDateTime::FromCivil(2026, 1, 1, 10, 30, 0),
                        TowerTestGame::ShippedConfigFolder());
    TowerCurrentMatch& match = bench.StartNewMatch();
    for (auto _ : state) {
        match.AdvanceLastProcessedTimeSeconds(1);
        match.TickMatchTimeOneSecond();
    }
    // The recording ports count every tick; that is part of what a headless run pays.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneSecondTick);

}  // namespace

BENCHMARK_MAIN();
