#pragma once

#include "base/TowerEnum.h"
#include "model/TowerCharacterMovementStepDataShared.h"

TOWER_ENUM(TowerCharacterMovementStepStateType, NOT_STARTED = 0, MOVING_TO_TARGET = 1, FINISHED = 2);

struct TowerCharacterMovementStepStateTypeMethods : TowerEnumMethods<TowerCharacterMovementStepStateType> {};

// One person's progress along a shared leg. The two leg values read every second are copied in, so
// walking does not follow the leg's pointer.
struct TowerCharacterMovementStepDataWithState {
    explicit TowerCharacterMovementStepDataWithState(TowerCharacterMovementStepDataShared::Ptr leg)
        : moveToTile(leg->moveToTile),
          buildingToEnterId(leg->buildingToEnterId),
          sharedData(std::move(leg)) {}

    int moveToTile;
    int buildingToEnterId;
    TowerCharacterMovementStepDataShared::Ptr sharedData;
    TowerCharacterMovementStepStateType movementStepState = TowerCharacterMovementStepStateType::NOT_STARTED;
    int arrivedAtDestinationAtTime = -99;
    bool enteredToBuilding = false;
};
