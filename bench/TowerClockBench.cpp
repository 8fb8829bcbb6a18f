// How long the match clock takes to catch up after an absence, with nothing built yet: the fixed
// cost of the tick loop that every feature adds to.

#include <benchmark/benchmark.h>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerPorts.h"
#include "platform/TowerPlatform.h"

namespace {

struct BenchGame {
    BenchGame()
        : clock(TowerDateTime::FromCivil(2026, 1, 1, 10, 30, 0)),
          resources({std::string(TOWER_SOURCE_DIR) + "/assets/config"}),
          platform{clock,      clock,         clock,     random, cosmeticRandom, resources,
                   dataFolder, keyValueStore, analytics, log,    device,         appServices} {
        game = std::make_unique<TowerGameManager>(platform, ports.Ports());
        game->InitializeManagers();
        game->isPendingStartMatch = true;
        game->OpenSelectedTowerOnMatchScreen();
    }
    TowerManualClock clock;
    TowerRandom random{1};
    TowerRandom cosmeticRandom{2};
    TowerFolderResourceStore resources;
    TowerMemoryDataFolder dataFolder;
    TowerMemoryKeyValueStore keyValueStore;
    TowerRecordingAnalyticsSink analytics;
    TowerMemoryLog log;
    TowerFixedDeviceInfo device{"en"};
    TowerRecordingAppServices appServices;
    TowerPlatform platform;
    TowerRecordingPorts ports;
    std::unique_ptr<TowerGameManager> game;
};

void BM_CatchUpSixteenHours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame bench;
        bench.clock.SetLocalNow(bench.clock.GetLocalNow().AddWholeSeconds(57'600));
        TowerCurrentMatch& match = *bench.game->CurrentMatch();
        state.ResumeTiming();
        while (match.GetSecondsSinceLastProcessedDate() >= 1.0f) {
            bench.clock.Advance(1.0 / 30.0);
            match.UpdateTickTime();
        }
        benchmark::DoNotOptimize(match.totalPlayedRealSeconds);
    }
    state.SetItemsProcessed(state.iterations() * 57'600);
}
BENCHMARK(BM_CatchUpSixteenHours)->Unit(benchmark::kMillisecond);

void BM_OneSecondTick(benchmark::State& state) {
    BenchGame bench;
    TowerCurrentMatch& match = *bench.game->CurrentMatch();
    for (auto _ : state) {
        match.AdvanceLastProcessedTimeSeconds(1);
        match.TickMatchTimeOneSecond();
    }
    // The recording ports grow with every tick; that is part of what a headless run pays.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneSecondTick);

}  // namespace

BENCHMARK_MAIN();
