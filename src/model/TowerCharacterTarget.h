#pragma once

#include <optional>
#include <vector>

#include "core/TowerSharedEnums.h"
#include "model/TowerCharacterMovementStepDataShared.h"

// A person's current objective and the legs it walks to reach it. Only what riding needs so far:
// whether a target is set, and which leg is current.
class TowerCharacterTarget {
  public:
    void InitializeWithGoalType(TowerCharacterObjectiveType type);
    void ResetGoalTargetState();
    void AddMovementStep(TowerCharacterMovementStepDataShared::Ptr leg);
    // The first leg not finished yet; nothing when all are done.
    const TowerCharacterMovementStepDataShared* GetCurrentMovementStep() const;
    void MoveToNextStep();

    bool isInitialized = false;
    std::optional<TowerCharacterObjectiveType> objectiveType;

  private:
    std::vector<TowerCharacterMovementStepDataShared::Ptr> movementSteps;
    std::size_t finishedSteps = 0;
};
