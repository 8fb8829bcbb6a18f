#pragma once

#include <array>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "model/TowerPathfindingVerticalTransportation.h"

class TowerBuildingBaseRaw;
class TowerModelContext;

// One built floor: which building covers each tile on both layers, and the floor's caches of
// vertical transport and of the objectives its buildings can serve now.
class TowerFloorRaw {
  public:
    static constexpr int GOALS_CACHE_REFRESH_TICKS = 20;
    static constexpr std::size_t OBJECTIVE_COUNT = 9;

    TowerFloorRaw(TowerModelContext& refCurrentMatch, int floorIndex, int numTiles);

    int FloorIndex() const { return floorIndex; }
    int NumTiles() const { return static_cast<int>(buildingsOnTilesLayer0.size()); }

    // Registers a building on the tiles it covers of this floor; a tile held by another building is
    // an invariant error and nothing is written.
    void AddBuildingToFloor(TowerBuildingBaseRaw& refBuilding);
    // Clears only the tiles this building holds; a tile held by another is an error and nothing changes.
    void RemoveBuilding(TowerBuildingBaseRaw& refBuilding);
    // The same checks, changing nothing: a building covering several floors is checked on all first.
    void CheckCanAddBuilding(const TowerBuildingBaseRaw& refBuilding) const;
    void CheckCanRemoveBuilding(const TowerBuildingBaseRaw& refBuilding) const;

    const std::vector<TowerBuildingBaseRaw*>& GetBuildingsArrayForLayer(
        TowerBuildingLayerType refLayer) const;
    const std::vector<TowerBuildingBaseRaw*>& GetBuildingsListForLayer(TowerBuildingLayerType refLayer) const;
    // The layer's building on a tile, or nullptr (also for a tile outside the floor).
    TowerBuildingBaseRaw* GetBuildingOnTile(TowerBuildingLayerType refLayer, int tileIndex) const;

    void OnBuildingStartedModuleUpgrade(TowerBuildingBaseRaw&) { isPendingRebuildGoalsCache = true; }
    void OnBuildingFinishedModuleUpgrade(TowerBuildingBaseRaw&) { isPendingRebuildGoalsCache = true; }

    void RebuildVerticalTransportationsCache();
    const std::vector<TowerPathfindingVerticalTransportation>& GetVerticalTransportations() const {
        return cacheVerticalTransportations;
    }
    // The places in that list, ascending, of the stairs and escalators leaving this floor upwards
    // (those starting here) or downwards (those coming up from the floor below).
    const std::vector<std::size_t>& GetStairsPlaces(bool isUp) const {
        return isUp ? stairsUpPlaces : stairsDownPlaces;
    }
    void TickRebuildGoalsCacheIfNeeded();
    bool IsGoalFulfillable(TowerCharacterObjectiveType goal) const {
        return goalsFulfillableOnTickStart[static_cast<std::size_t>(goal)];
    }
    // Fully constructed: tile 0 of layer 0 holds no floor-construction piece.
    bool IsUnderConstruction() const;

    bool isPendingRebuildGoalsCache = true;
    int lastRebuiltGoalsCacheTime = -99;

  private:
    void AddElevatorStop(TowerBuildingBaseRaw& shaft);
    std::vector<TowerBuildingBaseRaw*>& TilesOf(TowerBuildingLayerType layer);
    std::vector<TowerBuildingBaseRaw*>& ListOf(TowerBuildingLayerType layer);

    TowerModelContext& refCurrentMatch;
    int floorIndex;
    std::vector<TowerBuildingBaseRaw*> buildingsOnTilesLayer0;
    std::vector<TowerBuildingBaseRaw*> buildingsOnTilesLayer1;
    std::vector<TowerBuildingBaseRaw*> buildingsListLayer0;
    std::vector<TowerBuildingBaseRaw*> buildingsListLayer1;
    std::array<bool, OBJECTIVE_COUNT> goalsFulfillableOnTickStart{};
    std::vector<TowerPathfindingVerticalTransportation> cacheVerticalTransportations;
    std::vector<std::size_t> stairsUpPlaces;
    std::vector<std::size_t> stairsDownPlaces;

    // The stairs' places again, after the list changed.
    void IndexStairsPlaces();
};
