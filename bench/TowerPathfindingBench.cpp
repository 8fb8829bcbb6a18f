// What the vertical pathfinder costs on the largest shipped tower, fully built: a query with a cold
// cache (including the reachability it needs), queries with a warm cache, the rebuild that follows
// a structural change, and a whole structural change as the player makes one (selling the express
// elevator) with the first question asked after it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/TowerError.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "core/TowerSellElevatorAction.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerPathfindingManager.h"
#include "support/TowerTallTower.h"
#include "support/TowerTestGame.h"

namespace {

using P = TowerElevatorUserPersonType;

// Questions of every kind: short stairs trips (with the stairs draw), elevator rides, the express
// with a walk after it, basements to the top and back.
std::vector<std::pair<int, int>> Questions(const TowerCurrentMatch& match) {
    const int g = match.GroundFloorIndex();
    const int top = match.unlockedFloorIndexMax;
    return {{0, top}, {1, top - 2},     {g + 1, g + 2}, {g + 3, g + 25},
            {top, 0}, {g + 20, g + 22}, {g, g + 16},    {top - 1, g + 5}};
}

void BM_PathQueryColdCache(benchmark::State& state) {
    TallTower tower;
    TowerPathfindingManager& paths = tower.match.VerticalPathfinding();
    const auto questions = Questions(tower.match);
    std::size_t next = 0;
    double legs = 0.0;
    for (auto _ : state) {
        paths.ResetAllCache();
        const auto& [from, to] = questions[next++ % questions.size()];
        const auto path = paths.BuildPathFromToFloors(P::REGULAR_PERSON, from, to, nullptr);
        legs += path ? static_cast<double>(path->size()) : 0.0;
    }
    state.SetItemsProcessed(state.iterations());
    // Legs per answer, to show the questions are real trips and not refusals.
    state.counters["legs"] = benchmark::Counter(legs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathQueryColdCache);

void BM_PathQueryWarmCache(benchmark::State& state) {
    TallTower tower;
    TowerPathfindingManager& paths = tower.match.VerticalPathfinding();
    const auto questions = Questions(tower.match);
    for (const auto& [from, to] : questions) {
        paths.BuildPathFromToFloors(P::REGULAR_PERSON, from, to, nullptr);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [from, to] = questions[next++ % questions.size()];
        benchmark::DoNotOptimize(paths.BuildPathFromToFloors(P::REGULAR_PERSON, from, to, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathQueryWarmCache);

// What the match does when a transport is finished or removed: every floor's transport list, the
// dropped path cache, and the reachability the next question rebuilds.
void BM_RebuildAfterStructuralChange(benchmark::State& state) {
    TallTower tower;
    TowerPathfindingManager& paths = tower.match.VerticalPathfinding();
    const int top = tower.match.unlockedFloorIndexMax;
    for (auto _ : state) {
        tower.match.RebuildAllVerticalTransportationsCache();
        paths.ResetAllCache();
        benchmark::DoNotOptimize(paths.IsFloorReachable(top));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RebuildAfterStructuralChange);

// The express elevator of the tower, the tallest if there are several.
TowerBuildingElevatorBlockRaw& ExpressElevator(TowerCurrentMatch& match) {
    TowerBuildingElevatorBlockRaw* express = nullptr;
    for (TowerBuildingElevatorBlockRaw* block : match.BuildingsCache().AllElevatorBlocks()) {
        if (block->isExpressElevator &&
            (express == nullptr || block->GetCountOfFloors() > express->GetCountOfFloors())) {
            express = block;
        }
    }
    if (express == nullptr) {
        throw TowerError("the full tower has no express elevator");
    }
    return *express;
}

// Selling the express elevator (every floor of it, then its base) and the first path query after
// it, from the ground floor to the top: what a player's sale costs the frame it happens in.
void BM_SellExpressElevatorThenFirstPathQuery(benchmark::State& state) {
    double floorsSold = 0.0;
    // Kept past its iteration: freeing the whole game is no part of the sale and happens off the clock.
    std::unique_ptr<TallTower> tower;
    for (auto _ : state) {
        state.PauseTiming();
        tower.reset();
        tower = std::make_unique<TallTower>();
        TowerCurrentMatch& match = tower->match;
        const int ground = match.GroundFloorIndex();
        const int top = match.unlockedFloorIndexMax;
        // Asked once before, so the sale has a warm cache to drop.
        match.VerticalPathfinding().BuildPathFromToFloors(P::REGULAR_PERSON, ground, top, nullptr);
        TowerBuildingElevatorBlockRaw& express = ExpressElevator(match);
        floorsSold = static_cast<double>(express.GetCountOfFloors());
        const TowerSellElevatorAction sale{express.elevatorBlockId};
        if (sale.Check(match)) {
            throw TowerError("the express elevator may not be sold");
        }
        state.ResumeTiming();
        sale.Execute(match);
        benchmark::DoNotOptimize(
            match.VerticalPathfinding().BuildPathFromToFloors(P::REGULAR_PERSON, ground, top, nullptr));
    }
    state.counters["floors"] = floorsSold;
}
BENCHMARK(BM_SellExpressElevatorThenFirstPathQuery)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
