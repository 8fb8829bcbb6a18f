// What the match tells its visitor insight: where people waited, gave up or found nothing. It only
// reads the match and the people; nothing the simulation does depends on it.

#include <algorithm>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"

TowerVisitorInsight::Moment TowerCurrentMatch::InsightMoment() const {
    return {clock.currentRealHourIndex, simulationInfo.currentHourOfDay, simulationInfo.totalSecondsPlayed};
}

int TowerCurrentMatch::QueueWaitSeconds(const TowerCharacterRaw& refChar) const {
    if (refChar.queueJoinedAtTick == TowerCharacterRaw::NOT_SET_TIME) {
        return 0;
    }
    return std::max(0, simulationInfo.totalSecondsPlayed - refChar.queueJoinedAtTick);
}

void TowerCurrentMatch::RecordQueueStayEnded(const TowerBuildingBaseRaw& building,
                                             const TowerCharacterRaw& refChar,
                                             TowerVisitorInsight::QueueEnd end) {
    const TowerBuildingInnerMechanicsType inner = building.Template().innerMechanicsType;
    TowerVisitorInsight::QueuePlace place;
    // Stairs are queued for on either of their floors: the queue is where the person stands.
    place.floorIndex = refChar.currentPos != TowerCoordsFloorTile::NULL_COORDS
                           ? refChar.currentPos.floorIndex
                           : building.positionCoords.floorIndex;
    place.buildingId = building.buildingId;
    // Of an elevator only its shafts have queues.
    place.isElevatorShaft = inner == TowerBuildingInnerMechanicsType::INNER_ELEVATOR;
    place.isTransport = place.isElevatorShaft || inner == TowerBuildingInnerMechanicsType::INNER_STAIRS;
    visitorInsight.RecordQueueStayEnded(InsightMoment(), place, QueueWaitSeconds(refChar), end);
}

void TowerCurrentMatch::OnVisitorTurnedAwayAtQueue(TowerCharacterRaw& refChar,
                                                   TowerBuildingBaseRaw& refBuilding) {
    const int floor = refChar.currentPos != TowerCoordsFloorTile::NULL_COORDS
                          ? refChar.currentPos.floorIndex
                          : refBuilding.positionCoords.floorIndex;
    visitorInsight.RecordTurnedAway(InsightMoment(), floor, refBuilding.buildingId);
}

void TowerCurrentMatch::OnVisitorGaveUpOnTheWay(TowerCharacterRaw& refChar) {
    const TowerCharacterTarget& target = refChar.currentGoalTarget;
    const int tripSeconds = target.currentGoalTimeStarted == TowerCharacterRaw::NOT_SET_TIME
                                ? 0
                                : simulationInfo.totalSecondsPlayed - target.currentGoalTimeStarted;
    visitorInsight.RecordGaveUpOnTheWay(InsightMoment(), target.finalTargetCoords.floorIndex,
                                        target.finalTargetBuildingId, tripSeconds);
}
