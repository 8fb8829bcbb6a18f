// Resting: most people spend most seconds inside the building of their objective, where a second
// only adds to three counts until the next finish check or the time to leave the tower. The match
// skips those seconds; the counts catch up, one second at a time so that the sums are the same,
// whenever the person runs again or anything outside changes it.

#include <algorithm>

#include "base/TowerError.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"

bool TowerCharacterRaw::IsInRestingState() const {
    const TowerCharacterTarget& target = currentGoalTarget;
    return !isCharDeleted && currentMajorState == TowerCharacterStateType::INSIDE_TOWER &&
           moveState == TowerCharacterMoveState::INSIDE_BUILDING && target.isInitialized &&
           target.isFinalTargetSet && !target.isPendingRebuildMovements &&
           target.goalData.objectiveState == TowerCharacterObjectiveState::PURSUING_NOW &&
           cacheCurrentBuildingInsideId != 0 &&
           cacheCurrentBuildingInsideId == target.finalTargetBuildingId &&
           currentPos != TowerCoordsFloorTile::NULL_COORDS && target.HasCachedCurrentMovementStep() &&
           willStartExitingTowerAtTime != NOT_SET_TIME &&
           lastCheckFinishGoalDueToTimeElapsedRealSeconds != NOT_SET_TIME;
}

std::optional<int> TowerCharacterRaw::GetRestUntilTick(int now) const {
    if (!IsInRestingState()) {
        return std::nullopt;
    }
    // The first seconds that decide something: leaving the tower, and the next finish check (at
    // the catching-up pace only while catching up; the match wakes everybody when that changes).
    const int every = match.SimulationInfo().isPausedDueToSimulation ? FINISH_CHECK_EVERY_SECONDS_CATCHING_UP
                                                                     : FINISH_CHECK_EVERY_SECONDS;
    int until =
        std::min(willStartExitingTowerAtTime + 1, lastCheckFinishGoalDueToTimeElapsedRealSeconds + every);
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
    for (int i = RestTicksSkipped(); i > 0; --i) {
        time += 1.0f;
    }
    return time;
}

void TowerCharacterRaw::EndRest() {
    if (restSinceTick == NOT_RESTING) {
        return;
    }
    TowerCharacterObjectiveData& goal = currentGoalTarget.goalData;
    const int skipped = RestTicksSkipped();
    for (int i = 0; i < skipped; ++i) {
        timeOnCurrentBuilding += 1.0f;
        goal.realSecondsInsideGoalBuilding += 1.0f;
    }
    goal.totalSecondsPursued += skipped;
    restSinceTick = NOT_RESTING;
    match.OnPersonRestEnded(indexInInsideList);
}
