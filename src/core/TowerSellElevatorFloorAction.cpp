/*
 * Sells the top or bottom floor of an elevator. Check and Execute both pick the shaft through
 * EndFloor, so the floor that is checked is the floor sold, provided the elevator does not change
 * between the two calls.
 */
#include "core/TowerSellElevatorFloorAction.h"

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"

namespace {

TowerBuildingBaseRaw* EndFloor(TowerBuildingElevatorBlockRaw& block, bool isTopFloor) {
    return isTopFloor ? block.GetTopFloorShaft(false) : block.GetBottomFloorShaft(false);
}

}  // namespace

TowerActionCheck TowerSellElevatorFloorAction::Check(TowerCurrentMatch& match) const {
    TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(elevatorBlockId);
    if (block == nullptr || block->isDeleted) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::ELEVATOR_GONE);
    }
    TowerBuildingBaseRaw* shaft = EndFloor(*block, isTopFloor);
    // An elevator may have no shaft at that end, and the match's check below needs a real one.
    if (shaft == nullptr) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::ELEVATOR_HAS_NO_FLOORS);
    }
    return match.GetElevatorFloorSaleRefusal(*shaft);
}

TowerActionResult TowerSellElevatorFloorAction::Execute(TowerCurrentMatch& match) const {
    TowerBuildingBaseRaw& shaft = *EndFloor(*match.GetElevatorBlockById(elevatorBlockId), isTopFloor);
    TowerActionResult result;
    result.elevatorBlockId = elevatorBlockId;
    result.buildingId = shaft.buildingId;
    result.floorIndex = shaft.positionCoords.floorIndex;
    // The balance is noted first because the sale itself returns only success or failure.
    const double before = match.currentMoney;
    if (!match.SellElevatorFloor(shaft, false)) {
        throw TowerError("elevator floor sale executed without its check");
    }
    result.money = match.currentMoney - before;
    return result;
}
