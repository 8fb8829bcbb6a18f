// What one frame of a catch-up costs on the largest shipped tower, fully built and kept at its
// maximum of people: the frame the player waits for after an absence, through the match's own clock
// update (and whatever the match keeps while it catches up).

#include <benchmark/benchmark.h>

#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchAwayTally.h"
#include "data/TowerConfigTextFiles.h"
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

// What the away tally alone adds to such a frame, at more than the frame gives it: 1,400 ticks span
// about seven simulated hours, 28 quarter-hour payments to each of the 1,261 people inside (35,000
// earnings at most), and a few thousand outcomes; then the frame's look at every floor's reach. Set
// against BM_AwayCatchUpFrame it bounds the tally's share of a catch-up frame.
constexpr int EARNINGS_PER_FRAME = 35'000;
constexpr int OUTCOMES_PER_FRAME = 5'000;

void BM_AwayTallyWorkOfABusyFrame(benchmark::State& state) {
    TallTower tower;
    TowerCurrentMatch& match = tower.match;
    const auto& templates = tower.game.game->ConfigTextFiles().GetBuildingTemplatesList();
    TowerMatchAwayTally tally;
    tally.Begin({}, 36'000, 0,
                std::vector<bool>(static_cast<std::size_t>(match.GetTowerDef().totalFloors), true));
    for (auto _ : state) {
        for (int i = 0; i < EARNINGS_PER_FRAME; ++i) {
            const auto& building = templates[static_cast<std::size_t>(i) % templates.size()];
            tally.OnEarned(1.5, TowerMoneyTransactionType::INCOME_BUILDING_REVENUE, &building, 10 + i);
        }
        for (int i = 0; i < OUTCOMES_PER_FRAME; ++i) {
            const auto objective = static_cast<TowerCharacterObjectiveType>(i % 8);
            tally.OnOutcomeRecorded(objective, i % 3 == 0);
            tally.OnObjectiveMissedOnFloor(objective, i % 40);
            tally.OnObjectiveAbandoned();
        }
        tally.OnFrameEnd(1'400, match.FindUnreachableFloors());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AwayTallyWorkOfABusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
