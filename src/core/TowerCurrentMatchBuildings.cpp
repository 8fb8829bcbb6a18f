// The match's side of a building's life: construction and upgrade countdowns, the reactions to a
// finished or removed building, and deletion.

#include <algorithm>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchReportingManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingMechanicsBillboard.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerPathfindingManager.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {
constexpr float FINISHED_AT_SECONDS_LEFT = 0.5f;
constexpr float RECALCULATE_UNLOCKS_AFTER_REAL_SECONDS = 1.0f;

bool IsTransport(TowerBuildingInnerMechanicsType inner) {
    return inner == TowerBuildingInnerMechanicsType::INNER_STAIRS ||
           inner == TowerBuildingInnerMechanicsType::INNER_ELEVATOR;
}
bool IsParking(TowerBuildingInnerMechanicsType inner) {
    return inner == TowerBuildingInnerMechanicsType::INNER_PARKING ||
           inner == TowerBuildingInnerMechanicsType::INNER_CAR_RAMP;
}
}  // namespace

void TowerCurrentMatch::TickBuildingConstructionTime() {
    // A finished building leaves the list it is walked from: walk a copy.
    const TowerBuildingCacheManager::BuildingList underConstruction =
        buildingsCache->AllBuildingsUnderConstruction();
    for (TowerBuildingBaseRaw* b : underConstruction) {
        if (b->Deleted() || b->baseConstructionTimeLeftSecs <= 0.0f) {
            continue;
        }
        b->baseConstructionTimeLeftSecs -= 1.0f;
        if (b->baseConstructionTimeLeftSecs > FINISHED_AT_SECONDS_LEFT) {
            continue;
        }
        b->baseConstructionTimeLeftSecs = 0.0f;
        b->OnConstructionFinished();
        presentation.isPendingShowHideFloorConstructionCranes = true;
    }
}

void TowerCurrentMatch::TickBuildingModuleUpgradeTime() {
    const auto& withModules = buildingsCache->AllBuildingsWithModules();
    if (!mayHaveModuleUpgradeRunning) {
        if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
            if (std::any_of(withModules.begin(), withModules.end(), [](const TowerBuildingBaseRaw* b) {
                    return !b->Deleted() && b->moduleBeingUpgradedIndex >= 0;
                })) {
                TowerDevelopmentCheckFailed(towerGame.Platform().log, "an upgrade runs unseen");
            }
        }
        return;
    }
    // Set again below by an upgrade still running, or by one begun meanwhile.
    mayHaveModuleUpgradeRunning = false;
    // A finished upgrade leaves this list as it is, so it is walked in place, without a copy per tick.
    for (TowerBuildingBaseRaw* b : withModules) {
        if (b->Deleted() || b->moduleBeingUpgradedIndex < 0) {
            continue;
        }
        b->moduleBeingUpgradedTimeLeftSecs -= 1.0f;
        if (b->moduleBeingUpgradedTimeLeftSecs > FINISHED_AT_SECONDS_LEFT) {
            mayHaveModuleUpgradeRunning = true;
            continue;
        }
        const int module = b->moduleBeingUpgradedIndex;
        const int levelBefore = b->moduleLevelIndexArray[static_cast<std::size_t>(module)];
        if (GetConstructionTimeUpgrade(b->TypeCode(), module, levelBefore) >=
            TowerConstants::MODULE_UPGRADE_NOTIFY_MIN_SECONDS) {
            presentation.pendingNotifyModuleUpgradeFinished =
                TowerMatchPresentationState::TowerModuleUpgradeFinishedNotification{b->buildingId, module};
        }
        ++b->moduleLevelIndexArray[static_cast<std::size_t>(module)];
        b->moduleBeingUpgradedIndex = -1;
        b->moduleBeingUpgradedTimeLeftSecs = -1.0f;
        b->OnModuleUpgradeFinished(module);
    }
}

void TowerCurrentMatch::TickBuildingInnerMechanics() {
    // Every building ticks when revenue is paid and when an hour starts; in between only those with
    // something to do. A building given work by one ticking before it ticks in the same second.
    const bool everyBuildingTicks =
        simulationInfo.isCurrentTickNewSimQuarterHour || simulationInfo.isCurrentTickNewSimHour;
    TowerBuildingCacheManager& cache = *buildingsCache;
    const auto& entries = cache.AllBuildingsWithInner();
    const auto next = [&](std::size_t from) {
        return everyBuildingTicks ? from : cache.NextBusyInnerTickPosition(from);
    };
    for (std::size_t position = next(0); position < entries.size(); position = next(position + 1)) {
        const auto& [b, id] = entries[position];
        if (!b->Deleted()) {
            b->TickBuildingBaseSimulation();
            cache.SetInnerTickIdle(id, b->IsInnerTickIdleUntilNextQuarterHour());
        }
    }
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        for (const auto& [b, id] : entries) {
            if (cache.IsInnerTickIdle(id) && !b->Deleted() && !b->IsInnerTickIdleUntilNextQuarterHour()) {
                TowerDevelopmentCheckFailed(towerGame.Platform().log,
                                            "building skipped while it has work: " + b->ToString());
            }
        }
    }
    // Billboards clear the stairs under them only now: a sale frees a building of the list walked
    // above. No such sale changes the list of billboards.
    for (TowerBuildingBaseRaw* b :
         buildingsCache->GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_BILLBOARD)) {
        if (auto* billboard = dynamic_cast<TowerBuildingMechanicsBillboard*>(b->innerMechanics.get());
            billboard != nullptr && !b->Deleted()) {
            billboard->RemoveStairsUnderBillboardIfPending();
        }
    }
}

void TowerCurrentMatch::OnConstructionFinished(const TowerBuildingTemplate& refBuildingTemplate) {
    isPendingRecalculateBuildingUnlocksTime =
        towerGame.Platform().realTime.GetRealtimeSinceStartup() + RECALCULATE_UNLOCKS_AFTER_REAL_SECONDS;
    // Recounted on the next query: a tower filling its tiles would otherwise recount once per piece.
    buildingsCache->MarkCountsStale();
    if (IsTransport(refBuildingTemplate.innerMechanicsType)) {
        RebuildAllVerticalTransportationsCache();
        verticalPathfinding->ResetAllCache();
    }
    notificationChecks.RequestFloorUnreachableCheck();
    if (IsParking(refBuildingTemplate.innerMechanicsType)) {
        isPendingCheckReachabilityOfParkingSlots = true;
    }
    questManager.RequestCheckAtNextTick();
}

void TowerCurrentMatch::OnModuleUpgradeFinished(TowerBuildingBaseRaw&, int) {
    questManager.RequestCheckAtNextTick();
}

void TowerCurrentMatch::OnConstructionDeleted(const TowerBuildingTemplate& refBuildingTemplate) {
    if (IsTransport(refBuildingTemplate.innerMechanicsType)) {
        RebuildAllVerticalTransportationsCache();
        // Cached paths may name the building just freed: none may be read again.
        verticalPathfinding->ResetAllCache();
        notificationChecks.RequestFloorUnreachableCheck();
    }
    if (IsParking(refBuildingTemplate.innerMechanicsType)) {
        isPendingCheckReachabilityOfParkingSlots = true;
    }
}

void TowerCurrentMatch::SendEveryoneAwayFrom(TowerBuildingBaseRaw& refBuildingRaw) {
    // Elevators let their riders and waiting people go through their block.
    if (refBuildingRaw.ElevatorBlockId() == 0) {
        ExecuteRemoveAllCharsFromBuilding(refBuildingRaw);
    }
    // A parked driver no longer holds a spot that goes.
    if (refBuildingRaw.InnerType() == TowerBuildingInnerMechanicsType::INNER_PARKING) {
        if (TowerCharacterRaw* holder = FindCharacterById(refBuildingRaw.lastCachedAllocatedCharId);
            holder != nullptr && holder->allocatedParkingSpotId == refBuildingRaw.buildingId) {
            ExecuteDeallocateCharParking(*holder);
        }
    }
}

void TowerCurrentMatch::DeleteConstructionDelayed(TowerBuildingBaseRaw& refBuildingRaw) {
    presentation.hasBuildingDeleted = true;
    if (presentation.IsShowingBuilding(refBuildingRaw.buildingId)) {
        presentation.selectedBuildingShowInfoId = 0;
    }
    SendEveryoneAwayFrom(refBuildingRaw);
    refBuildingRaw.SetDeleted(true);
}

void TowerCurrentMatch::DeleteConstructionImmediatelly(TowerBuildingBaseRaw& refBuildingRaw) {
    presentation.hasBuildingDeleted = true;
    if (presentation.IsShowingBuilding(refBuildingRaw.buildingId)) {
        presentation.selectedBuildingShowInfoId = 0;
    }
    SendEveryoneAwayFrom(refBuildingRaw);
    refBuildingRaw.SetDeleted(true);
    const TowerBuildingTemplate& buildingTemplate = refBuildingRaw.Template();
    walkLegsByKey.clear();
    // The report holds the building: it lets go before the cache frees it.
    matchReporting->RemoveBuildingFromReport(&refBuildingRaw);
    // Frees the building: from here on only its template may be used.
    buildingsCache->RemoveBuildingFromContainers(refBuildingRaw);
    OnConstructionDeleted(buildingTemplate);
}

void TowerCurrentMatch::RunFrameStartHousekeeping() {
    if (presentation.hasCharDeleted) {
        PurgeDeletedCharacters();
    }
    if (presentation.hasBuildingDeleted) {
        presentation.hasBuildingDeleted = false;
        buildingsCache->RemoveBuildingsMarkedForDeletion();
        // Purging marks the flag again through immediate deletion; this frame has served it.
        presentation.hasBuildingDeleted = false;
    }
    UpdateCheckBuildPlaceholdsOnEmptyTiles();
    adIncome.UpdateIncomeBlocks();
}
