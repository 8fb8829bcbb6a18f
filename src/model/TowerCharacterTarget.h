#pragma once

#include <memory>
#include <vector>

#include "core/TowerCoordsFloorTile.h"
#include "core/TowerObjectPool.h"
#include "core/TowerSharedEnums.h"
#include "model/TowerCharacterMovementStepDataWithState.h"
#include "model/TowerCharacterObjectiveData.h"

using TowerMoveStepPool = TowerObjectPool<TowerCharacterMovementStepDataWithState>;

// A person's current objective, where it ends and the legs walked to get there.
class TowerCharacterTarget {
  public:
    explicit TowerCharacterTarget(TowerMoveStepPool& pool) : stepPool(&pool) {}
    TowerCharacterTarget(const TowerCharacterTarget&) = delete;
    TowerCharacterTarget& operator=(const TowerCharacterTarget&) = delete;
    ~TowerCharacterTarget() { ReleaseMovementStepsToPool(); }

    void InitializeWithGoalType(TowerCharacterObjectiveType type);
    // Everything back to "no target"; the steps go back to the pool.
    void ResetGoalTargetState();
    void SetFinalTargetPos(TowerCoordsFloorTile coords, int buildingId);

    // Takes a step from the pool for the leg, appends it and marks the path pending.
    void AddMovementStep(TowerCharacterMovementStepDataShared::Ptr leg);
    void ReleaseMovementStepsToPool();
    // The first step not finished (a not-started one starts now); nullptr when all are done.
    TowerCharacterMovementStepDataWithState* GetCurrentMovementStep();
    const TowerCharacterMovementStepDataWithState* PeekCurrentMovementStep() const;
    void MoveToNextStep();
    std::size_t CountMovementSteps() const { return movementSteps.size(); }
    const std::vector<std::unique_ptr<TowerCharacterMovementStepDataWithState>>& MovementSteps() const {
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
    TowerMoveStepPool* stepPool;
    std::vector<std::unique_ptr<TowerCharacterMovementStepDataWithState>> movementSteps;
    TowerCharacterMovementStepDataWithState* cachedLastMoveStep = nullptr;
};
