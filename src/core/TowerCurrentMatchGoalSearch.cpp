// Where a person looks for a building that serves its objective: floors visited cyclically from a
// random start, and each floor's buildings cyclically from the same draw.

#include <algorithm>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

// Picks a building for an objective, either across a span of floors or on one given floor. A
// single random draw, reduced by remainder, sets both the starting floor and the starting position
// in each floor's list. The search then wraps around and stops at the first candidate, so
// buildings that follow a run of unsuitable ones are chosen more often.
constexpr int SEARCH_START_DRAW_RANGE = 1'000;

bool IsCandidate(TowerBuildingBaseRaw& b, TowerCharacterObjectiveType objective, TowerCoordsFloorTile avoid) {
    return b.Template().associatedGoalType == objective && b.positionCoords != avoid &&
           b.CanCharacterJoinQueue();
}

// The first candidate of the floor's buildings starting at position r (cyclically); nullptr if none.
TowerBuildingBaseRaw* FirstCandidateOnFloor(const TowerFloorRaw& floor, int r,
                                            TowerCharacterObjectiveType objective,
                                            TowerCoordsFloorTile avoid) {
    // Spares the scan of a floor that cannot serve the objective.
    if (!floor.IsGoalFulfillable(objective)) {
        return nullptr;
    }
    const auto& list = floor.GetBuildingsListForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS);
    const std::size_t n = list.size();
    // An empty list never reaches the remainder by n. With 4 buildings and r = 642 the order is 2,
    // 3, 0, 1.
    for (std::size_t j = 0; j < n; ++j) {
        TowerBuildingBaseRaw* b = list[(static_cast<std::size_t>(r) + j) % n];
        if (IsCandidate(*b, objective, avoid)) {
            return b;
        }
    }
    return nullptr;
}

}  // namespace

TowerBuildingBaseRaw* TowerCurrentMatch::GetRandomGoalBuildingOnFloorRange(
    int floorIndex, int floorDelta, TowerCharacterObjectiveType objective, TowerCoordsFloorTile avoid) {
    // Cuts the span to existing floors: floor 2 with a delta of 5 starts at 0 or at the lowest
    // built floor, not at -3.
    const int low = std::max({floorIndex - floorDelta, 0, unlockedFloorIndexMin});
    const int high =
        std::min({floorIndex + floorDelta, simulationInfo.maxTowerFloorIndex, unlockedFloorIndexMax});
    // Also keeps count above zero for the remainder below.
    if (high < low) {
        return nullptr;
    }
    const int r = towerGame.Platform().random.Range(0, SEARCH_START_DRAW_RANGE);
    const int count = high - low + 1;
    for (int i = 0; i < count; ++i) {
        // For floors 3 to 7 and r = 642, 642 % 5 = 2, so the order is 5, 6, 7, 3, 4.
        const TowerFloorRaw* floor = GetFloor(low + (r + i) % count);
        if (floor == nullptr) {
            continue;
        }
        if (TowerBuildingBaseRaw* b = FirstCandidateOnFloor(*floor, r, objective, avoid)) {
            return b;
        }
    }
    return nullptr;
}

// Applies the same candidate test as the range search, but never looks beyond the given floor; an
// index outside the built range gives nullptr.
TowerBuildingBaseRaw* TowerCurrentMatch::GetEmptyBuildingForGoalOnFloorIndex(
    int floorIndex, TowerCharacterObjectiveType objective, TowerCoordsFloorTile avoid) {
    if (floorIndex < unlockedFloorIndexMin || floorIndex > unlockedFloorIndexMax) {
        return nullptr;
    }
    const TowerFloorRaw* floor = GetFloor(floorIndex);
    if (floor == nullptr) {
        return nullptr;
    }
    const int r = towerGame.Platform().random.Range(0, SEARCH_START_DRAW_RANGE);
    return FirstCandidateOnFloor(*floor, r, objective, avoid);
}
