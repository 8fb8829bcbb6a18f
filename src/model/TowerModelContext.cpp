/*
 * Holds the floors and the building and path caches of a match, and keeps the floors' transport
 * lists current. A structural change asks for a rebuild through
 * RebuildAllVerticalTransportationsCache, which either runs at once or, inside a batch, leaves a
 * pending flag that EndTransportRebuildBatch serves. A reader that comes in between through
 * GetAllFloorTransportations triggers the pending rebuild itself, so it does not get lists from
 * before the change. The elevator getters are null-tolerant lookups by block id.
 */
#include "model/TowerModelContext.h"

#include <algorithm>
#include <vector>

#include "data/TowerBuildingTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerFloorRaw.h"
#include "model/TowerPathfindingManager.h"
#include "platform/TowerDevelopmentChecks.h"

// Both caches receive this object while it is still being built, and towerDef is set after them,
// so their constructors may keep the reference but must not ask for the ground floor. The
// definition is kept by pointer and has to outlive the context.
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

// Defined here because the header only forward-declares the floor and path manager types its
// unique_ptrs must destroy.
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
    if (isTransportRebuildPending) {
        TowerDevelopmentCheckFailed(log, "transport lists read while a structural change was being made");
        RebuildPendingTransports();
    }
    const TowerFloorRaw* floor = GetFloor(refFloorIndex);
    return floor == nullptr ? nullptr : &floor->GetVerticalTransportations();
}

void TowerModelContext::RebuildAllVerticalTransportationsCache() {
    if (transportRebuildBatches > 0 && shortcuts.isTransportRebuildBatchEnabled) {
        // What the rebuild does to the floors and the elevators happens now; the lists follow when
        // the change ends.
        for (auto& floor : floors) {
            if (floor) {
                floor->isPendingRebuildGoalsCache = true;
            }
        }
        BringListedElevatorsUpToDate();
        // Counts only requests that join one already waiting: three in a batch save two, since one
        // rebuild still runs.
        transportRebuildsSaved += isTransportRebuildPending ? 1 : 0;
        isTransportRebuildPending = true;
        return;
    }
    isTransportRebuildPending = true;
    RebuildPendingTransports();
}

void TowerModelContext::BringListedElevatorsUpToDate() {
    // Listing an elevator stop asks its block for its floors, which brings the block up to date and
    // its cars into its range: every block with a stop a rebuild would list, once each.
    std::vector<bool> isBrought;
    int lastBlockId = 0;
    for (TowerBuildingBaseRaw* shaft :
         buildingsCache->GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_ELEVATOR)) {
        // For block ids 3, 3, 5, 3 the second is skipped by lastBlockId and the fourth by
        // isBrought, so blocks 3 and 5 are each brought up to date once.
        const int blockId = shaft->ElevatorBlockId();
        // A block's shafts mostly stand together in the list.
        if (blockId <= 0 || blockId == lastBlockId || !shaft->HasPosition() || shaft->Deleted() ||
            shaft->IsBuildingOrUpgradingModule()) {
            continue;
        }
        const auto index = static_cast<std::size_t>(blockId);
        if (index < isBrought.size() && isBrought[index]) {
            continue;
        }
        TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(blockId);
        if (block == nullptr || block->isDeleted) {
            continue;
        }
        if (index >= isBrought.size()) {
            isBrought.resize(index + 1, false);
        }
        isBrought[index] = true;
        lastBlockId = blockId;
        block->TickResynchAllDataIfNeeded();
    }
}

// Batches nest: only the outermost end rebuilds, so each call must match one
// BeginTransportRebuildBatch. Nothing is left to do if a reader has already forced the rebuild.
void TowerModelContext::EndTransportRebuildBatch() {
    if (--transportRebuildBatches == 0 && isTransportRebuildPending) {
        RebuildPendingTransports();
    }
}

void TowerModelContext::RebuildPendingTransports() const {
    // Cleared before the loop, so that a read of the transport lists during the rebuild does not
    // start it again.
    isTransportRebuildPending = false;
    for (const auto& floor : floors) {
        if (floor) {
            floor->RebuildVerticalTransportationsCache();
        }
    }
}

TowerBuildingElevatorBlockRaw* TowerModelContext::GetElevatorBlockById(int elevatorBlockId) const {
    return elevatorBlockId > 0 ? buildingsCache->GetElevatorBlockById(elevatorBlockId) : nullptr;
}

// Empty when there is no such block, when the block has no base building, or when the template
// itself has no vertical type.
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
