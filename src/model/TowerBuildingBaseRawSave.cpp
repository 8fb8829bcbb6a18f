// A building's saved line.

#include <cmath>

#include "base/TowerConstants.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerSaveDataBuildingRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"

namespace {

// Whole seconds, rounded up, so a running timer never saves as finished; a whole number stays as it
// is, so saving a tower just loaded writes the same time again.
int WholeSecondsLeft(float seconds) {
    return seconds > 0.0f ? static_cast<int>(std::ceil(seconds)) : 0;
}

}  // namespace

std::optional<TowerSaveDataBuildingRaw> TowerBuildingBaseRaw::BuildSaveDataBuildings(int matchId) const {
    if (isDeleted || Template().IsTilePiece()) {
        return std::nullopt;
    }
    TowerSaveDataBuildingRaw record;
    record.matchId = matchId;
    record.buildingId = buildingId;
    record.buildingTypeCode = TypeCode();
    record.buildingCreationHourIndex = buildingCreationHourIndex;
    record.positionCoords = positionCoords;
    record.moduleLevelIndexArray.assign(moduleLevelIndexArray.begin(), moduleLevelIndexArray.end());
    record.moduleBeingUpgradedIndex = moduleBeingUpgradedIndex;
    record.moduleBeingUpgradedTimeLeftSecs = WholeSecondsLeft(moduleBeingUpgradedTimeLeftSecs);
    record.baseConstructionTimeLeftSecs = WholeSecondsLeft(baseConstructionTimeLeftSecs);
    record.elevatorBlockId = elevatorBlockId;
    // Riders and stair climbers are not kept inside: they are set down when the tower loads.
    if (elevatorBlockId == 0 && InnerType() != TowerBuildingInnerMechanicsType::INNER_STAIRS) {
        for (const TowerCharacterRaw* person : charsInsideNow) {
            record.charsInsideNowIds.push_back(person->characterId);
        }
    }
    return record;
}
