#include "model/TowerCharacterTarget.h"

void TowerCharacterTarget::InitializeWithGoalType(TowerCharacterObjectiveType type) {
    ResetGoalTargetState();
    isInitialized = true;
    objectiveType = type;
}

void TowerCharacterTarget::ResetGoalTargetState() {
    isInitialized = false;
    objectiveType.reset();
    movementSteps.clear();
    finishedSteps = 0;
}

void TowerCharacterTarget::AddMovementStep(TowerCharacterMovementStepDataShared::Ptr leg) {
    movementSteps.push_back(std::move(leg));
}

const TowerCharacterMovementStepDataShared* TowerCharacterTarget::GetCurrentMovementStep() const {
    return finishedSteps < movementSteps.size() ? movementSteps[finishedSteps].get() : nullptr;
}

void TowerCharacterTarget::MoveToNextStep() {
    if (finishedSteps < movementSteps.size()) {
        ++finishedSteps;
    }
}
