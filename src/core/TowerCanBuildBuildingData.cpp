/*
 * Condenses the checks of one placement question into a yes or no and, separately, into a single
 * reason to show. IsBuildable needs every flag and an agreeable elevator answer, while
 * GetGhostBuildInvalidReason walks the same conditions and stops at the first that fails. A new
 * check must be added to both, or a refused placement could report OK_VALID.
 */
#include "core/TowerCanBuildBuildingData.h"

#include <string>

#include "base/TowerError.h"

namespace {

// An empty answer means the type is not an elevator, so the elevator rule cannot block it.
bool IsElevatorAnswerBuildable(const std::optional<TowerCanConstructElevatorOnTile>& answer) {
    return !answer || *answer == TowerCanConstructElevatorOnTile::CAN_BUILD_NEW ||
           *answer == TowerCanConstructElevatorOnTile::CAN_BUILD_EXISTING;
}

TowerGhostBuildInvalidReason ReasonOfElevatorAnswer(TowerCanConstructElevatorOnTile answer) {
    using A = TowerCanConstructElevatorOnTile;
    using R = TowerGhostBuildInvalidReason;
    // There is no default case, so a compiler can warn about an answer left out; a value outside
    // the list falls through to the throw below.
    switch (answer) {
        case A::CAN_BUILD_EXISTING:
        case A::CAN_BUILD_NEW:
            return R::OK_VALID;
        case A::CANT_BUILD_MAXIMUM_FLOORS:
            return R::ELEVATOR_INVALID_MAXIMUM_FLOORS;
        // This answer shares its reason with the ordinary overlap flag, so the result does not
        // tell which of the two checks failed.
        case A::CANT_BUILD_OVERLAP_ELEVATOR:
            return R::LOCATION_INVALID_OVERLAPPING_BUILDING;
        case A::CANT_BUILD_MAX_ELEVATORS_ON_TOWER:
            return R::ELEVATOR_INVALID_MAX_ELEVATORS_ON_TOWER;
        case A::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT:
            return R::ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_VERTICAL;
        case A::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ:
            return R::ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_HORIZONTAL;
        case A::CANT_BUILD_ADJACENT_NOT_SAME_TYPE:
            return R::ELEVATOR_INVALID_ADJACENT_ISNT_SAME_TYPE;
        case A::CANT_EXPAND_NO_ADJACENT:
            return R::ELEVATOR_INVALID_CANT_EXPAND_NO_ADJACENT;
    }
    throw TowerError("ERRO - switch nao implementado!! " + std::to_string(static_cast<int>(answer)));
}

}  // namespace

// The flags start as false, so an object whose checks were not filled in counts as not buildable.
bool TowerCanBuildBuildingData::IsBuildable() const {
    return isLocationValidInsideTower && isLocationValidDueToNotOverlappingBuilding &&
           isLocationValidDueToTutorial && isLocationValidDueToFloorNotUnderConstruction &&
           isLocationValidForLocationRestriction && isLocationValidDueToLobby && isCountOfBuildingsValid &&
           hasEnoughMoney && isBuildingUnlocked && isLocationValidNotTooCloseToAnotherBillboard &&
           isLocationValidDueToRampNotConnected && IsElevatorAnswerBuildable(elevCanConstruct);
}

TowerGhostBuildInvalidReason TowerCanBuildBuildingData::GetGhostBuildInvalidReason() const {
    using R = TowerGhostBuildInvalidReason;
    // A locked type shows the lock whatever else fails, so the build button can look locked.
    if (!isBuildingUnlocked) {
        return R::BUILDING_STILL_LOCKED;
    }
    // The count and the money come before the checks on the tile, since moving the ghost would not
    // cure them. An unaffordable type over an occupied tile therefore reports NOT_ENOUGH_MONEY,
    // not the overlap.
    if (!isCountOfBuildingsValid) {
        return R::MAX_COUNT_OF_BUILDINGS;
    }
    if (!hasEnoughMoney) {
        return R::NOT_ENOUGH_MONEY;
    }
    if (!isLocationValidInsideTower) {
        return R::LOCATION_INVALID_OUTSIDE_TOWER;
    }
    if (!isLocationValidForLocationRestriction) {
        return R::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE;
    }
    if (!isLocationValidNotTooCloseToAnotherBillboard) {
        return R::LOCATION_INVALID_TOO_CLOSE_TO_ANOTHER_BILLBOARD;
    }
    if (!isLocationValidDueToLobby) {
        return R::LOCATION_INVALID_LOBBY;
    }
    if (!isLocationValidDueToFloorNotUnderConstruction) {
        return R::LOCATION_INVALID_FLOOR_UNDER_CONSTRUCTION;
    }
    if (!isLocationValidDueToNotOverlappingBuilding) {
        return R::LOCATION_INVALID_OVERLAPPING_BUILDING;
    }
    if (!isLocationValidDueToTutorial) {
        return R::LOCATION_INVALID_FOLLOW_TUTORIAL;
    }
    if (!isLocationValidDueToRampNotConnected) {
        return R::LOCATION_INVALID_RAMP_NOT_CONNECTED;
    }
    // An elevator's own reason shows only once all the flags have passed. Both CAN_BUILD answers
    // turn into OK_VALID, the same result a type without an elevator answer gets below.
    if (elevCanConstruct) {
        return ReasonOfElevatorAnswer(*elevCanConstruct);
    }
    return R::OK_VALID;
}
