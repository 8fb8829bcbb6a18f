#pragma once

#include "core/TowerEnum.h"
#include "model/TowerCharacterMovementStepDataShared.h"

TOWER_ENUM(TowerCharacterMovementStepStateType, NOT_STARTED = 0, MOVING_TO_TARGET = 1, FINISHED = 2);

struct TowerCharacterMovementStepStateTypeMethods : TowerEnumMethods<TowerCharacterMovementStepStateType> {};

// One person's progress along a shared leg. Pooled by the match: take one, then ResetState.
struct TowerCharacterMovementStepDataWithState {
    void ResetState(TowerCharacterMovementStepDataShared::Ptr leg) {
        sharedData = std::move(leg);
        movementStepState = TowerCharacterMovementStepStateType::NOT_STARTED;
        arrivedAtDestinationAtTime = -99;
        enteredToBuilding = false;
    }

    TowerCharacterMovementStepDataShared::Ptr sharedData;
    TowerCharacterMovementStepStateType movementStepState = TowerCharacterMovementStepStateType::NOT_STARTED;
    int arrivedAtDestinationAtTime = -99;
    bool enteredToBuilding = false;
};
