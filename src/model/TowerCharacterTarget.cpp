#include "model/TowerCharacterTarget.h"

void TowerCharacterTarget::InitializeWithGoalType(TowerCharacterObjectiveType type) {
    ResetGoalTargetState();
    isInitialized = true;
    goalData.InitializeWithGoalType(type);
}

void TowerCharacterTarget::ResetGoalTargetState() {
    isInitialized = false;
    goalData.ResetState();
    ReleaseMovementStepsToPool();
    finalTargetCoords = TowerCoordsFloorTile::NULL_COORDS;
    finalTargetBuildingId = 0;
    currentGoalTimeStarted = -99;
    lastPathfindingAttemptTime = -99;
    isPendingRebuildMovements = false;
    isFinalTargetSet = false;
    totalPathfindingAttempts = 0;
    lastPathfindingAttemptCoords = TowerCoordsFloorTile::NULL_COORDS;
}

void TowerCharacterTarget::SetFinalTargetPos(TowerCoordsFloorTile coords, int buildingId) {
    finalTargetCoords = coords;
    finalTargetBuildingId = buildingId;
    isPendingRebuildMovements = true;
    isFinalTargetSet = true;
}

void TowerCharacterTarget::AddMovementStep(TowerCharacterMovementStepDataShared::Ptr leg) {
    std::unique_ptr<TowerCharacterMovementStepDataWithState> step = stepPool->GetPoolObject();
    step->ResetState(std::move(leg));
    movementSteps.push_back(std::move(step));
    cachedLastMoveStep = nullptr;
    isPendingRebuildMovements = true;
}

void TowerCharacterTarget::ReleaseMovementStepsToPool() {
    for (auto& step : movementSteps) {
        step->sharedData.reset();
        stepPool->PutPoolObject(std::move(step));
    }
    movementSteps.clear();
    cachedLastMoveStep = nullptr;
}

TowerCharacterMovementStepDataWithState* TowerCharacterTarget::GetCurrentMovementStep() {
    if (cachedLastMoveStep != nullptr) {
        return cachedLastMoveStep;
    }
    for (auto& step : movementSteps) {
        if (step->movementStepState == TowerCharacterMovementStepStateType::FINISHED) {
            continue;
        }
        if (step->movementStepState == TowerCharacterMovementStepStateType::NOT_STARTED) {
            step->movementStepState = TowerCharacterMovementStepStateType::MOVING_TO_TARGET;
        }
        cachedLastMoveStep = step.get();
        return cachedLastMoveStep;
    }
    return nullptr;
}

const TowerCharacterMovementStepDataWithState* TowerCharacterTarget::PeekCurrentMovementStep() const {
    if (cachedLastMoveStep != nullptr) {
        return cachedLastMoveStep;
    }
    for (const auto& step : movementSteps) {
        if (step->movementStepState != TowerCharacterMovementStepStateType::FINISHED) {
            return step.get();
        }
    }
    return nullptr;
}

void TowerCharacterTarget::MoveToNextStep() {
    if (TowerCharacterMovementStepDataWithState* step = GetCurrentMovementStep()) {
        step->movementStepState = TowerCharacterMovementStepStateType::FINISHED;
    }
    cachedLastMoveStep = nullptr;
}
