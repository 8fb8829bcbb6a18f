#include "core/TowerPlaceBuildingAction.h"

#include "base/TowerError.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerConfigTextFiles.h"
#include "model/TowerBuildingBaseRaw.h"

TowerActionCheck TowerPlaceBuildingAction::Check(TowerCurrentMatch& match) const {
    if (!match.config.HasBuildingTemplate(buildingCode)) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::UNKNOWN_BUILDING_TYPE);
    }
    if (match.IsPendingSimulationBlockingCommands()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::CATCHING_UP);
    }
    const TowerCanBuildBuildingData placement = match.CheckIfCanBuildBuilding(buildingCode, bottomLeft);
    if (placement.IsBuildable()) {
        return std::nullopt;
    }
    const TowerGhostBuildInvalidReason reason = placement.GetGhostBuildInvalidReason();
    // Only a refusal for money needs the price, and elsewhere it may not even be defined.
    const double price = reason == TowerGhostBuildInvalidReason::NOT_ENOUGH_MONEY
                             ? match.GetConstructionPriceNewBuildingAtLocation(buildingCode, bottomLeft)
                             : 0.0;
    return TowerActionRefusal::Placement(reason, price, match.currentMoney);
}

TowerActionResult TowerPlaceBuildingAction::Execute(TowerCurrentMatch& match) const {
    // Checked again before paying: the money must never leave for a building that cannot stand.
    if (const TowerActionCheck refusal = Check(match)) {
        throw TowerError("placement executed without its check: " + refusal->textKey);
    }
    TowerActionResult result;
    result.money = match.GetConstructionPriceNewBuildingAtLocation(buildingCode, bottomLeft);
    result.seconds = match.GetConstructionTimeNewBuildingAtLocation(buildingCode, bottomLeft);
    const double moneyBefore = match.currentMoney;
    if (!match.SpendPriceIfAvailable(TowerMoneyTransactionType::SPEND_NEW_BUILDING, result.money)) {
        throw TowerError("placement executed without its check: not enough money");
    }
    try {
        match.CreateBuildingOnTile(buildingCode, bottomLeft, false);
    } catch (...) {
        // Paid and built together or not at all. Tile pieces it replaced come back with the next frame.
        match.currentMoney = moneyBefore;
        match.isPendingBuildPlaceholdersOnEmptyTiles = true;
        throw;
    }
    match.isPendingSaveNow = true;
    result.buildingId = match.lastUsedBuildingId;
    result.floorIndex = bottomLeft.floorIndex;
    if (const TowerBuildingBaseRaw* placed = match.GetBuildingById(result.buildingId)) {
        result.elevatorBlockId = placed->ElevatorBlockId();
    }
    return result;
}
