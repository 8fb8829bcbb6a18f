// What a long headless run keeps in memory: the largest shipped tower, full and with its own
// visitors, played through absences as the simulator's `away` plays them, on the recording ports the
// simulator and the tests use. The heap in use after thirty simulated days is compared with the heap
// after the first one: whatever the run records per tick shows as the growth.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "support/TowerTallTower.h"

namespace {

constexpr int SIMULATED_DAYS = 30;
constexpr int SIXTEEN_HOURS_SECONDS = 57'600;

double HeapInUseMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The game closed for `seconds`, then caught up frame by frame, 1/30 s apart.
void Away(TallTower& tower, int seconds) {
    TowerTestGame& game = tower.game;
    game.clock.SetLocalNow(tower.match.Clock().lastProcessedDateTime.AddWholeSeconds(seconds));
    do {
        game.clock.Advance(1.0 / 30.0);
        game.Frame();
    } while (tower.match.Clock().GetSecondsSinceLastProcessedDate() >= 1.0f);
}

// Away until `days` simulated days (wall-clock hours) have passed since the match began.
void PlayUntilDay(TallTower& tower, int days) {
    const int end = days * TowerConstants::SECONDS_IN_ONE_HOUR;
    while (tower.match.Clock().totalPlayedRealSeconds < end) {
        const int left = end - tower.match.Clock().totalPlayedRealSeconds;
        Away(tower, left < SIXTEEN_HOURS_SECONDS ? left : SIXTEEN_HOURS_SECONDS);
    }
}

void BM_HeapGrowthOverThirtySimulatedDays(benchmark::State& state) {
    double afterOneDay = 0.0;
    double afterTwoDays = 0.0;
    double afterTenDays = 0.0;
    double afterLastDay = 0.0;
    for (auto _ : state) {
        TallTower tower;
        tower.match.VisitorFlow().isVisitorArrivalEnabled = true;
        PlayUntilDay(tower, 1);
        afterOneDay = HeapInUseMegabytes();
        // The tower fills through its second day; what still grows after that is kept per tick.
        PlayUntilDay(tower, 2);
        afterTwoDays = HeapInUseMegabytes();
        PlayUntilDay(tower, 10);
        afterTenDays = HeapInUseMegabytes();
        PlayUntilDay(tower, SIMULATED_DAYS);
        afterLastDay = HeapInUseMegabytes();
    }
    state.counters["heap_day1_MB"] = afterOneDay;
    state.counters["heap_day2_MB"] = afterTwoDays;
    state.counters["heap_day10_MB"] = afterTenDays;
    state.counters["heap_day30_MB"] = afterLastDay;
    state.counters["growth_MB"] = afterLastDay - afterOneDay;
}
BENCHMARK(BM_HeapGrowthOverThirtySimulatedDays)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
