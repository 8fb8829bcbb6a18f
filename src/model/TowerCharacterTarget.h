#pragma once

#include <limits>
#include <vector>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"
#include "model/TowerCharacterMovementStepDataWithState.h"
#include "model/TowerCharacterObjectiveData.h"

// A person's current objective, where it ends and the legs walked to get there. The step states
// live in the target's own list, whose storage is kept from one path to the next.
class TowerCharacterTarget {
  public:
    TowerCharacterTarget() = default;
    TowerCharacterTarget(const TowerCharacterTarget&) = delete;
    TowerCharacterTarget& operator=(const TowerCharacterTarget&) = delete;

    void InitializeWithGoalType(TowerCharacterObjectiveType type);
    // Everything back to "no target".
    void ResetGoalTargetState();
    void SetFinalTargetPos(TowerCoordsFloorTile coords, int buildingId);

    // Appends a step along the leg and marks the path pending.
    void AddMovementStep(TowerCharacterMovementStepDataShared::Ptr leg);
    void ClearMovementSteps();
    // The first step not finished (a not-started one starts now); nullptr when all are done.
    TowerCharacterMovementStepDataWithState* GetCurrentMovementStep();
    // The current step is known without looking for it (looking may start the next step).
    bool HasCachedCurrentMovementStep() const { return cachedLastMoveStep != NO_STEP; }
    // That step, or nullptr when it is not known yet.
    const TowerCharacterMovementStepDataWithState* CachedCurrentMovementStep() const {
        return cachedLastMoveStep != NO_STEP ? &movementSteps[cachedLastMoveStep] : nullptr;
    }
    const TowerCharacterMovementStepDataWithState* PeekCurrentMovementStep() const;
    void MoveToNextStep();
    std::size_t CountMovementSteps() const { return movementSteps.size(); }
    const std::vector<TowerCharacterMovementStepDataWithState>& MovementSteps() const {
        return movementSteps;
    }

    std::optional<TowerCharacterObjectiveType> ObjectiveType() const { return goalData.objectiveType; }

    TowerCharacterObjectiveData goalData;
    TowerCoordsFloorTile finalTargetCoords = TowerCoordsFloorTile::NULL_COORDS;
    // The building entered at the end, by id (0 = none).
    int finalTargetBuildingId = 0;
    bool isInitialized = false;
    int currentGoalTimeStarted = -99;
    bool isPendingRebuildMovements = false;
    bool isFinalTargetSet = false;
    int totalPathfindingAttempts = 0;
    int lastPathfindingAttemptTime = -99;
    TowerCoordsFloorTile lastPathfindingAttemptCoords = TowerCoordsFloorTile::NULL_COORDS;

  private:
    static constexpr std::size_t NO_STEP = std::numeric_limits<std::size_t>::max();

    std::vector<TowerCharacterMovementStepDataWithState> movementSteps;
    std::size_t cachedLastMoveStep = NO_STEP;
};
