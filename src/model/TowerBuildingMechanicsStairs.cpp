/*
 * Moves people across stairs and escalators by elapsed time. The crossing time is stored on the
 * building at construction and again when its modules change. Each step compares the occupants'
 * time inside with it, then takes those who are done out through the match and puts them at their
 * vertical destination.
 */
#include "model/TowerBuildingMechanicsStairs.h"

#include <algorithm>
#include <string>

#include "base/TowerConstants.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDebugLog.h"

TowerBuildingMechanicsStairs::TowerBuildingMechanicsStairs(TowerModelContext& match,
                                                           TowerBuildingBaseRaw& building)
    : TowerBuildingMechanicsBase(match, building) {
    RecalculateTimeToTraverseStair();
}

// Only the BUILD_STAIRS code gets the stairs time; any other building with these mechanics is
// timed as an escalator.
void TowerBuildingMechanicsStairs::RecalculateTimeToTraverseStair() {
    buildingRaw.cachedTimeToTraverseStairSeconds =
        buildingRaw.IsOfCode(TowerConstants::BUILD_STAIRS)
            ? TowerConstants::BASE_TIME_TRAVESE_STAIR_REAL_SECONDS
            : TowerConstants::BASE_TIME_TRAVESE_ESCALATOR_REAL_SECONDS;
}

bool TowerBuildingMechanicsStairs::IsIdleUntilNextQuarterHour() const {
    return TowerBuildingMechanicsBase::IsIdleUntilNextQuarterHour() && buildingRaw.charsInsideNow.empty();
}

void TowerBuildingMechanicsStairs::TickMechanicsSimulationInner() {
    if (buildingRaw.charsInsideNow.empty()) {
        return;
    }
    // Leaving changes the set of people inside: collect first, then let them out.
    charsDoneTraversing.clear();
    const float traverseSeconds = buildingRaw.cachedTimeToTraverseStairSeconds;
    for (TowerCharacterRaw* person : buildingRaw.charsInsideNow) {
        // With a crossing time of 4, a person 3 seconds inside has progress 0.75 and stays; from 4
        // seconds on the clamp gives 1. A crossing time of zero or less counts as done at once and
        // avoids the division.
        const float progress = traverseSeconds > 0.0f
                                   ? std::clamp(person->GetTimeInsideBuilding() / traverseSeconds, 0.0f, 1.0f)
                                   : 1.0f;
        if (progress >= 1.0f) {
            charsDoneTraversing.push_back(person);
        }
    }
    for (TowerCharacterRaw* person : charsDoneTraversing) {
        // The position is written after the exit, so it is the one that stands. The destination is
        // also read after it, which works because OnExitedBuilding leaves verticalDestCoords
        // alone.
        currentMatch.ExecuteCharExitBuilding(buildingRaw, *person);
        if (person->verticalDestCoords != TowerCoordsFloorTile::NULL_COORDS) {
            person->currentPos = person->verticalDestCoords;
        } else {
            // Without a destination the person would stand nowhere: set it down at the base floor's entrance.
            currentMatch.log.Log("(NonExcep) stairs exit without destination - char[" +
                                 std::to_string(person->characterId) + "] set down at " +
                                 buildingRaw.ToString());
            person->currentPos = buildingRaw.positionCoords;
        }
    }
    charsDoneTraversing.clear();
}
