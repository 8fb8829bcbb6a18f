/*
 * Builds the immutable leg records that paths consist of. The two public builders fix the movement
 * type together with the vertical floor, so the two cannot disagree, and return shared pointers to
 * const. The building's id is copied at construction and stays readable in the leg after the
 * building is gone.
 */
#include "model/TowerCharacterMovementStepDataShared.h"

#include "model/TowerBuildingBaseRaw.h"

TowerCharacterMovementStepDataShared::TowerCharacterMovementStepDataShared(
    TowerCharacterMovementStepType type, int floorIndex, int tileIndex, int verticalFloorIndex,
    TowerBuildingBaseRaw* building)
    : movementType(type),
      baseFloorIndex(floorIndex),
      moveToTile(tileIndex),
      verticalMoveToFloorIndex(verticalFloorIndex),
      buildingToEnterRaw(building),
      buildingToEnterId(building != nullptr ? building->buildingId : 0) {}

TowerCharacterMovementStepDataShared::Ptr TowerCharacterMovementStepDataShared::BuildMoveToSameFloor(
    int floorIndex, int tileIndex, TowerBuildingBaseRaw* buildingToEnter) {
    // Uses new directly because std::make_shared cannot reach the private constructor.
    return Ptr(new TowerCharacterMovementStepDataShared(TowerCharacterMovementStepType::MOVE_TO_TILE,
                                                        floorIndex, tileIndex, -1, buildingToEnter));
}

TowerCharacterMovementStepDataShared::Ptr
TowerCharacterMovementStepDataShared::BuildMoveAndTakeVerticalTransportation(
    int floorIndex, int tileIndex, TowerBuildingBaseRaw& transportation, int destinationFloorIndex) {
    return Ptr(new TowerCharacterMovementStepDataShared(
        TowerCharacterMovementStepType::VERT_TRANSPORTATION_TO_FLOOR, floorIndex, tileIndex,
        destinationFloorIndex, &transportation));
}

// The constructor reads the id from the building again, so a leg that names a building may only be
// copied while that building exists.
TowerCharacterMovementStepDataShared::Ptr TowerCharacterMovementStepDataShared::BuildCopy() const {
    return Ptr(new TowerCharacterMovementStepDataShared(movementType, baseFloorIndex, moveToTile,
                                                        verticalMoveToFloorIndex, buildingToEnterRaw));
}
