/*
 * Keeps one destination and the ordered steps towards it, and works out the current step only when
 * asked. Setting a destination or adding a step raises the pending flag, which tells the person's
 * tick to deal with the path. GetCurrentMovementStep starts the first unfinished step and
 * remembers its index; MoveToNextStep finishes it and forgets the index. Whatever changes the list
 * must forget it too, or it could point at the wrong step.
 */
#include "model/TowerCharacterTarget.h"

void TowerCharacterTarget::InitializeWithGoalType(TowerCharacterObjectiveType type) {
    ResetGoalTargetState();
    isInitialized = true;
    goalData.InitializeWithGoalType(type);
}

void TowerCharacterTarget::ResetGoalTargetState() {
    isInitialized = false;
    goalData.ResetState();
    ClearMovementSteps();
    finalTargetCoords = TowerCoordsFloorTile::NULL_COORDS;
    finalTargetBuildingId = 0;
    currentGoalTimeStarted = -99;
    lastPathfindingAttemptTime = -99;
    isPendingRebuildMovements = false;
    isFinalTargetSet = false;
    totalPathfindingAttempts = 0;
    lastPathfindingAttemptCoords = TowerCoordsFloorTile::NULL_COORDS;
}

// Existing steps stay in the list; only the pending flag shows that they may be out of date.
void TowerCharacterTarget::SetFinalTargetPos(TowerCoordsFloorTile coords, int buildingId) {
    finalTargetCoords = coords;
    finalTargetBuildingId = buildingId;
    isPendingRebuildMovements = true;
    isFinalTargetSet = true;
}

void TowerCharacterTarget::AddMovementStep(TowerCharacterMovementStepDataShared::Ptr leg) {
    // Growing the list can move its storage, so step pointers obtained earlier must not be used
    // afterwards.
    movementSteps.emplace_back(std::move(leg));
    cachedLastMoveStep = NO_STEP;
    isPendingRebuildMovements = true;
}

void TowerCharacterTarget::ClearMovementSteps() {
    // clear() keeps the storage for the next path.
    movementSteps.clear();
    cachedLastMoveStep = NO_STEP;
}

TowerCharacterMovementStepDataWithState* TowerCharacterTarget::GetCurrentMovementStep() {
    if (cachedLastMoveStep != NO_STEP) {
        return &movementSteps[cachedLastMoveStep];
    }
    for (std::size_t i = 0; i < movementSteps.size(); ++i) {
        TowerCharacterMovementStepDataWithState& step = movementSteps[i];
        if (step.movementStepState == TowerCharacterMovementStepStateType::FINISHED) {
            continue;
        }
        if (step.movementStepState == TowerCharacterMovementStepStateType::NOT_STARTED) {
            step.movementStepState = TowerCharacterMovementStepStateType::MOVING_TO_TARGET;
        }
        cachedLastMoveStep = i;
        return &step;
    }
    return nullptr;
}

// Changes neither step states nor the remembered index.
const TowerCharacterMovementStepDataWithState* TowerCharacterTarget::PeekCurrentMovementStep() const {
    if (cachedLastMoveStep != NO_STEP) {
        return &movementSteps[cachedLastMoveStep];
    }
    for (const auto& step : movementSteps) {
        if (step.movementStepState != TowerCharacterMovementStepStateType::FINISHED) {
            return &step;
        }
    }
    return nullptr;
}

void TowerCharacterTarget::MoveToNextStep() {
    // With no index remembered, this finishes the first unfinished step, even one not yet started.
    if (TowerCharacterMovementStepDataWithState* step = GetCurrentMovementStep()) {
        step->movementStepState = TowerCharacterMovementStepStateType::FINISHED;
    }
    cachedLastMoveStep = NO_STEP;
}
