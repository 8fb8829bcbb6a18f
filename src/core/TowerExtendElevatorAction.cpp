/*
 * Extends an elevator by turning the request into an ordinary shaft placement next to its current
 * end. Check and Execute derive the same placement through NewFloorOf, so the placing action's own
 * rules and costs apply.
 */
#include "core/TowerExtendElevatorAction.h"

#include <optional>

#include "core/TowerCurrentMatch.h"
#include "core/TowerPlaceBuildingAction.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"

namespace {

// The shaft the extension places: one floor past the elevator's top or bottom floor.
std::optional<TowerPlaceBuildingAction> NewFloorOf(TowerCurrentMatch& match, int elevatorBlockId,
                                                   bool isTopFloor) {
    TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(elevatorBlockId);
    const TowerBuildingBaseRaw* end =
        block == nullptr ? nullptr
                         : (isTopFloor ? block->GetTopFloorShaft(false) : block->GetBottomFloorShaft(false));
    if (end == nullptr) {
        return std::nullopt;
    }
    // Keeps the tile of the end shaft and moves one floor: a top shaft on floor 7 gives floor 8, a
    // bottom shaft on floor 3 gives floor 2.
    return TowerPlaceBuildingAction{
        std::string(block->GetShaftBuildingCode()),
        {end->positionCoords.floorIndex + (isTopFloor ? 1 : -1), end->positionCoords.tileIndex}};
}

}  // namespace

TowerActionCheck TowerExtendElevatorAction::Check(TowerCurrentMatch& match) const {
    const TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(elevatorBlockId);
    if (block == nullptr || block->isDeleted) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::ELEVATOR_GONE);
    }
    const std::optional<TowerPlaceBuildingAction> shaft = NewFloorOf(match, elevatorBlockId, isTopFloor);
    if (!shaft) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::ELEVATOR_HAS_NO_FLOORS);
    }
    return shaft->Check(match);
}

TowerActionResult TowerExtendElevatorAction::Execute(TowerCurrentMatch& match) const {
    // The placement is derived again and dereferenced without a test, which relies on Check having
    // found an end shaft.
    TowerActionResult result = NewFloorOf(match, elevatorBlockId, isTopFloor)->Execute(match);
    // Names the extended elevator for the caller.
    result.elevatorBlockId = elevatorBlockId;
    return result;
}
