/*
 * Sells a whole elevator found by its block id: Check refuses a missing block itself and leaves
 * the other rules to the match, and Execute relies on that Check.
 */
#include "core/TowerSellElevatorAction.h"

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingElevatorBlockRaw.h"

TowerActionCheck TowerSellElevatorAction::Check(TowerCurrentMatch& match) const {
    TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(elevatorBlockId);
    if (block == nullptr) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::ELEVATOR_GONE);
    }
    return match.GetWholeElevatorSaleRefusal(*block);
}

TowerActionResult TowerSellElevatorAction::Execute(TowerCurrentMatch& match) const {
    TowerActionResult result;
    result.elevatorBlockId = elevatorBlockId;
    // What the sale paid is the change in balance: 1000 before and 1250 after gives 250.
    const double before = match.currentMoney;
    if (!match.SellWholeElevator(*match.GetElevatorBlockById(elevatorBlockId))) {
        throw TowerError("elevator sale executed without its check");
    }
    result.money = match.currentMoney - before;
    return result;
}
