// What one frame of a catch-up costs on the largest shipped tower, fully built and kept at its
// maximum of people: the frame the player waits for after an absence, through the match's own clock
// update (and whatever the match keeps while it catches up).

#include <benchmark/benchmark.h>

#include "core/TowerCurrentMatch.h"
#include "support/TowerTallTower.h"

namespace {

constexpr int SIXTEEN_HOURS_SECONDS = 57'600;
constexpr int WARM_UP_TICKS = 3'600;
// While more than four hours are left every frame runs 1,400 ticks: 30 frames of a 16-hour absence.
constexpr int FULL_BUDGET_FRAMES = 18;

void RunTicks(TowerCurrentMatch& match, int ticks) {
    match.RunFrameStartHousekeeping();
    for (int i = 0; i < ticks; ++i) {
        match.AdvanceLastProcessedTimeSeconds(1);
        match.TickMatchTimeOneSecond();
    }
}

void BM_AwayCatchUpFrame(benchmark::State& state) {
    TallTower tower;
    TowerCurrentMatch& match = tower.match;
    const int target = match.VisitorFlow().GetCurrentMaxPeopleInsideTower();
    tower.TopUpPeople(target);
    // Spread them over the tower, then leave for sixteen hours.
    RunTicks(match, WARM_UP_TICKS);
    tower.TopUpPeople(target);
    TowerTestGame& game = tower.game;
    game.clock.SetLocalNow(match.Clock().lastProcessedDateTime.AddWholeSeconds(SIXTEEN_HOURS_SECONDS));
    int ticks = 0;
    for (auto _ : state) {
        game.clock.Advance(1.0 / 30.0);
        game.Frame();
        ticks += match.Clock().lastFrameTicksProcessed;
    }
    state.counters["ticksPerFrame"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.counters["people"] = static_cast<double>(match.allCharsInsideTowerList.size());
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_AwayCatchUpFrame)->Iterations(FULL_BUDGET_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
