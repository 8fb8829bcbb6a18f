// Resting: most people spend most seconds inside the building of their objective, on a queue, on
// stairs or in a car, or standing between objectives, where a second only adds to a few counts
// until the next decision. The match skips those seconds; the counts catch up, one second at a time
// so that the sums are the same, whenever the person runs again or anything outside changes it.

#include <algorithm>

#include "base/TowerError.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"

namespace {

// Adds `seconds` ones to `count`, one at a time as the seconds would have: in one step when the sum
// is a whole number a float holds exactly all the way (every count that starts at zero).
void AddSecondsOneByOne(float& count, int seconds) {
    constexpr float EXACT_WHOLE_NUMBERS_BELOW = 16'777'216.0f;
    if (seconds <= 0) {
        return;
    }
    if (count >= 0.0f && count + static_cast<float>(seconds) < EXACT_WHOLE_NUMBERS_BELOW &&
        count == static_cast<float>(static_cast<int>(count))) {
        count += static_cast<float>(seconds);
        return;
    }
    for (int i = 0; i < seconds; ++i) {
        count += 1.0f;
    }
}

}  // namespace

TowerCharacterRaw::RestingState TowerCharacterRaw::RestingStateNow() const {
    if (isCharDeleted || currentMajorState != TowerCharacterStateType::INSIDE_TOWER ||
        willStartExitingTowerAtTime == NOT_SET_TIME) {
        return RestingState::NONE;
    }
    const TowerCharacterTarget& target = currentGoalTarget;
    const TowerSimulationShortcuts& shortcuts = match.shortcuts;
    if (!target.isInitialized) {
        // Between objectives only the time to choose the next one counts; its walk has nothing to do
        // and standing or walking counts nothing.
        const bool isOnFoot =
            moveState == TowerCharacterMoveState::IDLE || moveState == TowerCharacterMoveState::WALKING;
        return isOnFoot && lastAttemptToSetNextGoalTime != NOT_SET_TIME &&
                       shortcuts.isRestWithoutObjectiveEnabled
                   ? RestingState::WITHOUT_OBJECTIVE
                   : RestingState::NONE;
    }
    // Pursuing a target on a path already begun: the walk step finds its current leg at once and
    // has nothing to do for somebody waiting or inside.
    if (!target.isFinalTargetSet || target.isPendingRebuildMovements ||
        target.goalData.objectiveState != TowerCharacterObjectiveState::PURSUING_NOW ||
        currentPos == TowerCoordsFloorTile::NULL_COORDS || !target.HasCachedCurrentMovementStep() ||
        lastCheckFinishGoalDueToTimeElapsedRealSeconds == NOT_SET_TIME ||
        animCurrentFloorTargetTile != NOT_SET_TIME) {
        return RestingState::NONE;
    }
    if (moveState == TowerCharacterMoveState::ON_QUEUE) {
        return shortcuts.isRestOnQueueEnabled ? RestingState::ON_QUEUE : RestingState::NONE;
    }
    if (moveState != TowerCharacterMoveState::INSIDE_BUILDING || cacheCurrentBuildingInsideId == 0) {
        return RestingState::NONE;
    }
    if (cacheCurrentBuildingInsideId == target.finalTargetBuildingId) {
        return RestingState::INSIDE_GOAL_BUILDING;
    }
    // Inside another building on the way: stairs or an elevator's car, which set it down.
    return shortcuts.isRestRidingEnabled ? RestingState::RIDING : RestingState::NONE;
}

std::optional<int> TowerCharacterRaw::GetRestUntilTick(int now) const {
    const RestingState state = RestingStateNow();
    if (state == RestingState::NONE) {
        return std::nullopt;
    }
    // The first seconds that decide something: leaving the tower, and the next finish check or
    // choice of an objective (at the catching-up pace only while catching up; the match wakes
    // everybody when that changes).
    const bool isCatchingUp = match.SimulationInfo().isPausedDueToSimulation;
    int until = willStartExitingTowerAtTime + 1;
    if (state == RestingState::WITHOUT_OBJECTIVE) {
        const int every =
            isCatchingUp ? DECIDE_NEXT_GOAL_EVERY_SECONDS_CATCHING_UP : DECIDE_NEXT_GOAL_EVERY_SECONDS;
        until = std::min(until, lastAttemptToSetNextGoalTime + every);
    } else {
        const int every = isCatchingUp ? FINISH_CHECK_EVERY_SECONDS_CATCHING_UP : FINISH_CHECK_EVERY_SECONDS;
        until = std::min(until, lastCheckFinishGoalDueToTimeElapsedRealSeconds + every);
    }
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        // Development builds check each person now and then: those seconds are run too.
        const int sinceCheck = (now - DEBUG_CHECK_AT_SECOND) % DEBUG_CHECK_EVERY_SECONDS;
        const int nextCheck = now + DEBUG_CHECK_EVERY_SECONDS -
                              (sinceCheck < 0 ? sinceCheck + DEBUG_CHECK_EVERY_SECONDS : sinceCheck);
        until = std::min(until, nextCheck);
    }
    if (until <= now + 1) {
        return std::nullopt;
    }
    return until;
}

int TowerCharacterRaw::RestTicksSkipped() const {
    return restSinceTick == NOT_RESTING ? 0
                                        : match.GetPeopleStepPassedTick(indexInInsideList) - restSinceTick;
}

float TowerCharacterRaw::GetTimeInsideBuilding() const {
    float time = timeOnCurrentBuilding;
    if (restingState == RestingState::INSIDE_GOAL_BUILDING || restingState == RestingState::RIDING) {
        AddSecondsOneByOne(time, RestTicksSkipped());
    }
    return time;
}

void TowerCharacterRaw::CatchUpAndEndRest() {
    TowerCharacterObjectiveData& goal = currentGoalTarget.goalData;
    const int skipped = RestTicksSkipped();
    switch (restingState) {
        case RestingState::INSIDE_GOAL_BUILDING:
            AddSecondsOneByOne(timeOnCurrentBuilding, skipped);
            AddSecondsOneByOne(goal.realSecondsInsideGoalBuilding, skipped);
            goal.totalSecondsPursued += skipped;
            break;
        case RestingState::RIDING:
            AddSecondsOneByOne(timeOnCurrentBuilding, skipped);
            goal.totalSecondsPursued += skipped;
            break;
        case RestingState::ON_QUEUE:
            AddSecondsOneByOne(timeOnCurrentQueue, skipped);
            goal.totalSecondsPursued += skipped;
            break;
        case RestingState::WITHOUT_OBJECTIVE:
        case RestingState::NONE:
            break;
    }
    restSinceTick = NOT_RESTING;
    restingState = RestingState::NONE;
    match.OnPersonRestEnded(indexInInsideList);
}
