#include "model/TowerModelContext.h"

#include <algorithm>

#include "data/TowerBuildingTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerFloorRaw.h"
#include "model/TowerPathfindingManager.h"

TowerModelContext::TowerModelContext(TowerRandom& random, ITowerDebugLog& log, ITowerRealTimeClock& realTime,
                                     const TowerConfigTextFiles& config, const TowerTowerDefsRaw& towerDef)
    : random(random),
      log(log),
      realTime(realTime),
      config(config),
      floors(static_cast<std::size_t>(std::max(towerDef.totalFloors, 0))),
      buildingsCache(std::make_unique<TowerBuildingCacheManager>(*this)),
      verticalPathfinding(std::make_unique<TowerPathfindingManager>(*this)),
      towerDef(&towerDef) {
    simulationInfo.maxTowerFloorIndex = towerDef.totalFloors - 1;
    simulationInfo.maxTileIndex = towerDef.numTilesPerFloor - 1;
}

TowerModelContext::~TowerModelContext() = default;

int TowerModelContext::GroundFloorIndex() const {
    return towerDef->indexOfGroundFloor;
}

TowerFloorRaw* TowerModelContext::GetFloor(int floorIndex) const {
    if (floorIndex < 0 || floorIndex >= static_cast<int>(floors.size())) {
        return nullptr;
    }
    return floors[static_cast<std::size_t>(floorIndex)].get();
}

const std::vector<TowerPathfindingVerticalTransportation>* TowerModelContext::GetAllFloorTransportations(
    int refFloorIndex) const {
    const TowerFloorRaw* floor = GetFloor(refFloorIndex);
    return floor == nullptr ? nullptr : &floor->GetVerticalTransportations();
}

void TowerModelContext::RebuildAllVerticalTransportationsCache() {
    for (auto& floor : floors) {
        if (floor) {
            floor->RebuildVerticalTransportationsCache();
        }
    }
}

TowerBuildingBaseRaw* TowerModelContext::GetBuildingById(int refBuildingId) const {
    return buildingsCache->GetBuildingById(refBuildingId);
}

TowerBuildingElevatorBlockRaw* TowerModelContext::GetElevatorBlockById(int elevatorBlockId) const {
    return elevatorBlockId > 0 ? buildingsCache->GetElevatorBlockById(elevatorBlockId) : nullptr;
}

std::optional<TowerVerticalTransportationType> TowerModelContext::GetElevatorTypeOfBlock(
    int elevatorBlockId) const {
    const TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(elevatorBlockId);
    const TowerBuildingBaseRaw* base = block ? block->BaseBuilding() : nullptr;
    return base ? base->Template().verticalType : std::nullopt;
}

int TowerModelContext::GetElevatorMaxQueuePerFloor(int elevatorBlockId) const {
    TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(elevatorBlockId);
    return block ? block->GetMaxCharsOnQueuePerFloor() : 0;
}
