// A person's walk: building its steps, walking a floor tile by tile, and the closure of each step.

#include <algorithm>

#include "base/TowerError.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDevelopmentChecks.h"
#include "platform/TowerRandom.h"

// Sets where the current ride sets the person down. A leg without a ride (negative floor) or with
// a building that no longer exists leaves the previous coordinates as they were.
void TowerCharacterRaw::RecomputeVerticalDestCoordsFromCurrentStep() {
    const TowerCharacterMovementStepDataWithState* step = currentGoalTarget.PeekCurrentMovementStep();
    if (step == nullptr || step->sharedData->verticalMoveToFloorIndex < 0) {
        return;
    }
    const TowerBuildingBaseRaw* stairs = match.GetBuildingById(step->sharedData->buildingToEnterId);
    if (stairs == nullptr) {
        return;
    }
    const int destination = step->sharedData->verticalMoveToFloorIndex;
    const TowerCoordsFloorTile& base = stairs->positionCoords;
    // A ride away from the base floor ends one tile to the right of the building's own position.
    // With a base at floor 4, tile 10, going to floor 6 gives tile 11, and going to floor 4 gives
    // tile 10.
    verticalDestCoords = TowerCoordsFloorTile{
        destination, destination != base.floorIndex ? base.tileIndex + 1 : base.tileIndex};
}

namespace {

constexpr int PATHFINDING_EVERY_SECONDS = 15;
constexpr int SAME_TARGET_RETRY_WITHIN_SECONDS = 500;
constexpr int WALK_SECOND_MOVE_DRAW_RANGE = 1'000;
// A draw of 301 or more walks two tiles in that second, 300 or less walks one.
constexpr int WALK_SECOND_MOVE_DRAW_FROM = 301;
constexpr int TILE_WHEN_PLACED_WITHOUT_POSITION = 3;
constexpr int TIME_SECONDS_WAIT_TO_JOIN_BUILDING_QUEUE = 10;

// Tells whether a full building is worth waiting for. The step closure and the quick door wait
// both ask here, so they agree on who keeps standing.
bool WaitsAtTheDoorOf(const TowerBuildingBaseRaw& building) {
    const TowerBuildingInnerMechanicsType inner = building.InnerType();
    return !building.Deleted() && !building.IsBuildingOrUpgradingModule() &&
           inner != TowerBuildingInnerMechanicsType::INNER_HOTEL &&
           inner != TowerBuildingInnerMechanicsType::INNER_OFFICE;
}

}  // namespace

void TowerCharacterRaw::TickSimulation() {
    // Must come first: the skipped seconds are added under the state the person rested in, before
    // this second is counted or changes anything.
    EndRest();
    if (isCharDeleted) {
        return;
    }
    if (moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
        timeOnCurrentBuilding += 1.0f;
        // Only time in the goal building counts towards the objective; a ride on the way adds to
        // timeOnCurrentBuilding alone. The check on 0 keeps "in no building" from matching a
        // target id of 0.
        if (currentGoalTarget.isInitialized && cacheCurrentBuildingInsideId != 0 &&
            cacheCurrentBuildingInsideId == currentGoalTarget.finalTargetBuildingId) {
            currentGoalTarget.goalData.realSecondsInsideGoalBuilding += 1.0f;
        }
    } else if (moveState == TowerCharacterMoveState::ON_QUEUE) {
        timeOnCurrentQueue += 1.0f;
    }
    TickCharacterState();
    // The state step can delete the person, who must not walk afterwards.
    if (isCharDeleted) {
        return;
    }
    TickMovement();
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        if (Now() % DEBUG_CHECK_EVERY_SECONDS == DEBUG_CHECK_AT_SECOND) {
            RunDevelopmentConsistencyCheck();
        }
    }
}

bool TowerCharacterRaw::TickWaitingAtTheDoor() {
    const TowerCharacterTarget& target = currentGoalTarget;
    // These conditions select the one case in which the full step has a known, tiny effect.
    // Whoever gives TickSimulation a new effect for an idle person with a goal must add it here
    // too, or refuse the case here.
    if (!match.shortcuts.isQuickDoorWaitEnabled || moveState != TowerCharacterMoveState::IDLE ||
        isCharDeleted || restSinceTick != NOT_RESTING ||
        currentMajorState != TowerCharacterStateType::INSIDE_TOWER || !target.isInitialized ||
        !target.isFinalTargetSet || target.isPendingRebuildMovements ||
        target.goalData.objectiveState != TowerCharacterObjectiveState::PURSUING_NOW ||
        willStartExitingTowerAtTime == NOT_SET_TIME || animCurrentFloorTargetTile != NOT_SET_TIME ||
        currentPos == TowerCoordsFloorTile::NULL_COORDS) {
        return false;
    }
    // Standing on its step's tile, arrived there, not in yet: the walk ends at once at the door.
    const TowerCharacterMovementStepDataWithState* step = target.CachedCurrentMovementStep();
    if (step == nullptr || step->moveToTile != currentPos.tileIndex || step->buildingToEnterId == 0 ||
        step->enteredToBuilding || step->arrivedAtDestinationAtTime == NOT_SET_TIME) {
        return false;
    }
    // Nothing decided in this second: not leaving, no finish check, not given up waiting.
    const int now = Now();
    const int every = match.SimulationInfo().isPausedDueToSimulation ? FINISH_CHECK_EVERY_SECONDS_CATCHING_UP
                                                                     : FINISH_CHECK_EVERY_SECONDS;
    // The limits match the full step. With a last finish check at 100 and a pace of 18, second 118
    // goes to the full step; with an arrival at 200, the wait is handled here up to 210, and 211
    // is left to the closure, which gives up.
    if (now > willStartExitingTowerAtTime || now - lastCheckFinishGoalDueToTimeElapsedRealSeconds >= every ||
        now - step->arrivedAtDestinationAtTime > TIME_SECONDS_WAIT_TO_JOIN_BUILDING_QUEUE) {
        return false;
    }
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        // Seconds such as 3, 53 and 103 run the consistency check, which only the full step does.
        if (now % DEBUG_CHECK_EVERY_SECONDS == DEBUG_CHECK_AT_SECOND) {
            return false;
        }
    }
    // The door stays shut: the building is there, finished and full, and it is one to wait at.
    TowerBuildingBaseRaw* building = match.GetBuildingById(step->buildingToEnterId);
    if (building == nullptr || building->Deleted() || building->IsBuildingOrUpgradingModule() ||
        building->CanCharacterJoinQueue() || !WaitsAtTheDoorOf(*building)) {
        return false;
    }
    ++currentGoalTarget.goalData.totalSecondsPursued;
    // The walk draws how far it would go, and stops at the door before the first step.
    match.random.Range(0, WALK_SECOND_MOVE_DRAW_RANGE);
    return true;
}

void TowerCharacterRaw::RunDevelopmentConsistencyCheck() {
    ITowerDebugLog& log = match.log;
    if (moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
        const TowerBuildingBaseRaw* inside = GetInsideOfBuilding();
        if (inside == nullptr || std::find(inside->charsInsideNow.begin(), inside->charsInsideNow.end(),
                                           this) == inside->charsInsideNow.end()) {
            TowerLogDevelopment(log, "OUT OF SYNC - Char should be inside but isnt!");
        }
    } else if (moveState == TowerCharacterMoveState::WALKING && cacheCurrentBuildingInsideId != 0) {
        TowerLogDevelopment(log, "BUG: char was inside a building but state was WALKING!!");
        // The building id is taken as the truth and the move state is brought in line with it.
        moveState = TowerCharacterMoveState::INSIDE_BUILDING;
    }
}

void TowerCharacterRaw::TickMovement() {
    TowerCharacterTarget& target = currentGoalTarget;
    if (!target.isInitialized || !target.isFinalTargetSet) {
        return;
    }
    // Planning takes up the whole second, so walking on the new path starts on a later tick at the
    // earliest.
    if (target.isPendingRebuildMovements) {
        ExecutePathfindingRebuildMovementsNow();
        return;
    }
    if (currentPos == TowerCoordsFloorTile::NULL_COORDS) {
        // Somebody entering or already gone has no place on a floor yet or any more, and is left
        // alone. An idle person in another state is put on the ground floor so that the walk has a
        // start.
        if (currentMajorState == TowerCharacterStateType::ENTERING_TOWER ||
            currentMajorState == TowerCharacterStateType::EXITED_TOWER ||
            moveState != TowerCharacterMoveState::IDLE) {
            return;
        }
        currentPos = TowerCoordsFloorTile{match.GroundFloorIndex(), TILE_WHEN_PLACED_WITHOUT_POSITION};
    }
    TowerCharacterMovementStepDataWithState* step = target.GetCurrentMovementStep();
    if (step == nullptr) {
        ResetCurrentGoalTarget();
        return;
    }
    if (moveState == TowerCharacterMoveState::ON_QUEUE ||
        moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
        // A leftover walking target would also keep the person from resting, as RestingStateNow
        // demands that none is set.
        animCurrentFloorTargetTile = NOT_SET_TIME;
        return;
    }
    if (moveState == TowerCharacterMoveState::IDLE) {
        moveState = TowerCharacterMoveState::WALKING;
    }
    const int stepTile = step->moveToTile;
    if (currentPos.tileIndex < stepTile) {
        animIsCurrentMoveDirRight = true;
    } else if (currentPos.tileIndex > stepTile) {
        animIsCurrentMoveDirRight = false;
    }
    animCurrentFloorTargetTile = stepTile;
    // Drawn once per walking second, even when the person already stands on the step's tile.
    const int moves =
        match.random.Range(0, WALK_SECOND_MOVE_DRAW_RANGE) >= WALK_SECOND_MOVE_DRAW_FROM ? 2 : 1;
    // Arrival is tested before each move. With two moves, a target one tile away is reached and
    // closed in the same second, while one two tiles away is reached now and closed on the next
    // tick.
    for (int i = 0; i < moves; ++i) {
        if (currentPos.tileIndex == stepTile) {
            MovementExecuteCurrentStepClosure(*step);
            // Leave at once: the closure may have reset the target, which returns its steps to the
            // pool.
            return;
        }
        currentPos.tileIndex += currentPos.tileIndex < stepTile ? 1 : -1;
    }
}

// Runs when the person stands on the step's tile, and again each second while it waits at a door.
// It ends by joining a queue, waiting on, dropping the target or moving to the next step.
void TowerCharacterRaw::MovementExecuteCurrentStepClosure(TowerCharacterMovementStepDataWithState& step) {
    animCurrentFloorTargetTile = NOT_SET_TIME;
    if (moveState == TowerCharacterMoveState::WALKING) {
        moveState = TowerCharacterMoveState::IDLE;
    }
    const int now = Now();
    // Only the first arrival is recorded, so the wait at the door is measured from there and not
    // restarted each second.
    if (step.arrivedAtDestinationAtTime == NOT_SET_TIME) {
        step.arrivedAtDestinationAtTime = now;
    }
    const int buildingId = step.buildingToEnterId;
    if (buildingId != 0 && !step.enteredToBuilding) {
        // By id: the leg's building may have been freed since the path was built.
        TowerBuildingBaseRaw* building = match.GetBuildingById(buildingId);
        if (building == nullptr || building->Deleted() || building->IsBuildingOrUpgradingModule()) {
            ResetCurrentGoalTarget();
            return;
        }
        if (building->CanCharacterJoinQueue()) {
            match.ExecuteCharEnterQueue(*building, *this);
            // Once the person is back on foot, this flag makes the closure pass over the door and
            // finish the leg instead of queueing again.
            step.enteredToBuilding = true;
            return;
        }
        // A full hotel or office ends the target at once. Elsewhere the person stays for 10
        // seconds: arriving at 200, it still waits at 210 and gives up at 211.
        if (!WaitsAtTheDoorOf(*building) ||
            now - step.arrivedAtDestinationAtTime > TIME_SECONDS_WAIT_TO_JOIN_BUILDING_QUEUE) {
            ResetCurrentGoalTarget();
        }
        return;
    }
    if (buildingId != 0 && (moveState == TowerCharacterMoveState::ON_QUEUE ||
                            moveState == TowerCharacterMoveState::INSIDE_BUILDING)) {
        return;
    }
    // Taken off a ride before its end (the stairs or the elevator went): the rest of the path starts
    // from another floor, so the person plans again from where it is.
    const int rideTo = step.sharedData->verticalMoveToFloorIndex;
    // A leg to floor 7 that left the person on floor 5 drops the target; on floor 7, or with no
    // ride in the leg (negative), the path goes on.
    if (rideTo >= 0 && currentPos.floorIndex != rideTo) {
        ResetCurrentGoalTarget();
        return;
    }
    currentGoalTarget.MoveToNextStep();
}

void TowerCharacterRaw::ExecutePathfindingRebuildMovementsNow() {
    const int now = Now();
    // Too early leaves the rebuild pending, so TickMovement asks again next second. The unset time
    // of -99 lets a first attempt through even at tick 0, as 99 is not below 15.
    if (now - lastPathfindingExecutedTime < PATHFINDING_EVERY_SECONDS) {
        return;
    }
    TowerCharacterTarget& target = currentGoalTarget;
    // Needing a new path to the same coordinates within 500 seconds of the last attempt counts as
    // failure, and the target is dropped rather than planned over and over. A target that has
    // moved is planned again.
    if (target.lastPathfindingAttemptTime != NOT_SET_TIME &&
        now - target.lastPathfindingAttemptTime < SAME_TARGET_RETRY_WITHIN_SECONDS &&
        target.lastPathfindingAttemptCoords == target.finalTargetCoords) {
        ResetCurrentGoalTarget();
        return;
    }
    match.RebuildMovementSteps(*this, target.totalPathfindingAttempts > 1);
}
