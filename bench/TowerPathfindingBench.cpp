// What the vertical pathfinder costs on a tall tower: every floor of the fixture's first tower, stairs
// from each floor to the next, two regular elevators stacked side by side and an express over the
// whole overground part. A query with a cold cache (including the reachability it needs), queries
// with a warm cache, and the rebuild that follows a structural change.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerPathfindingManager.h"
#include "support/TowerTestGame.h"

namespace {

using P = TowerElevatorUserPersonType;

// A fixture game with its first tower built to the top and furnished with transports.
class TallTower {
  public:
    TallTower() : match(game.StartNewMatch()) {
        const int totalFloors = match.GetTowerDef().totalFloors;
        match.StartFloorConstruction(match.GroundFloorIndex(), true);
        game.AdvanceSeconds(2);
        while (match.GetTotalUnlockedFloors() < totalFloors) {
            const bool up = match.unlockedFloorIndexMax < totalFloors - 1;
            match.StartFloorConstruction(
                up ? match.unlockedFloorIndexMax + 1 : match.unlockedFloorIndexMin - 1, true);
            game.AdvanceSeconds(2);
        }
        match.currentMoney = 1e15;
        const int g = match.GroundFloorIndex();
        const int top = totalFloors - 1;
        for (int f = 0; f < top; ++f) {
            Place(TowerConstants::BUILD_STAIRS, f, f % 2 == 0 ? 10 : 14);
        }
        FinishConstructions();
        Elevator(TowerConstants::BUILD_ELEVATOR_REGULAR, g, g + 16, 2);
        Elevator(TowerConstants::BUILD_ELEVATOR_REGULAR, g + 16, top, 6);
        Elevator(TowerConstants::BUILD_ELEVATOR_EXPRESS, g, top, 22);
    }

    TowerTestGame game;
    TowerCurrentMatch& match;

  private:
    void Place(std::string_view code, int floor, int tile) {
        if (!match.TryPlaceBuilding(code, {floor, tile})) {
            throw TowerError(
                std::string(code) + " refused: " +
                TowerGhostBuildInvalidReasonMethods::GetStringOfType(
                    match.CheckIfCanBuildBuilding(code, {floor, tile}).GetGhostBuildInvalidReason()));
        }
    }
    void FinishConstructions() {
        for (TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildingsUnderConstruction()) {
            b->baseConstructionTimeLeftSecs = std::min(b->baseConstructionTimeLeftSecs, 1.0f);
        }
        game.AdvanceSeconds(2);
    }
    void Elevator(std::string_view code, int bottom, int top, int tile) {
        Place(code, bottom, tile);
        FinishConstructions();
        TowerBuildingElevatorBlockRaw* block = match.GetExistingElevatorBlockOnTile({bottom, tile});
        while (block->GetTopFloorShaft(false)->positionCoords.floorIndex < top) {
            Place(block->GetShaftBuildingCode(),
                  block->GetTopFloorShaft(false)->positionCoords.floorIndex + 1, tile);
            FinishConstructions();
        }
    }
};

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

}  // namespace
