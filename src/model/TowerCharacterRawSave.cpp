// A person's saved line and the person rebuilt from it.

#include <cmath>

#include "base/TowerError.h"
#include "data/TowerSaveDataCharacterRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDebugLog.h"

// Yields a record only for a person who is INSIDE_TOWER and not deleted, so anyone still entering
// or already leaving drops out of the save.
std::optional<TowerSaveDataCharacterRaw> TowerCharacterRaw::BuildSaveDataChar(int matchId) const {
    if (isCharDeleted || currentMajorState != TowerCharacterStateType::INSIDE_TOWER) {
        return std::nullopt;
    }
    // A null position is only logged; the record is still built with it.
    if (currentPos == TowerCoordsFloorTile::NULL_COORDS) {
        match.log.Log("Invalid char coords during SAVE");
    }
    TowerSaveDataCharacterRaw record;
    record.matchId = matchId;
    record.characterId = characterId;
    record.charType = charType;
    record.sourceType = sourceType;
    record.currentMajorState = currentMajorState;
    record.currentPos = currentPos;
    const TowerBuildingBaseRaw* spot = GetAllocatedParkingSpot();
    // An id of 0 means no spot, and a spot already deleted is written the same way, so the record
    // holds no id of a removed building.
    record.allocatedParkingSpotId = spot != nullptr && !spot->Deleted() ? spot->buildingId : 0;
    record.enteredTowerAtTime = enteredTowerAtTime;
    // Rounded up, so 12.2 seconds becomes 13 and a stay that has barely begun still counts as 1
    // rather than 0.
    record.timeSpentOnCurrentBuilding = moveState == TowerCharacterMoveState::INSIDE_BUILDING
                                            ? static_cast<int>(std::ceil(GetTimeInsideBuilding()))
                                            : 0;
    // The idle marker -99 is written as 0.
    record.currentGoalTimeStarted =
        currentGoalTarget.isInitialized && currentGoalTarget.currentGoalTimeStarted > 0
            ? currentGoalTarget.currentGoalTimeStarted
            : 0;
    return record;
}

// The record's parking spot id and time in the building are not applied here.
std::unique_ptr<TowerCharacterRaw> TowerCharacterRaw::BuildCharFromSaveData(
    TowerModelContext& match, const TowerSaveDataCharacterRaw& record) {
    auto person =
        std::make_unique<TowerCharacterRaw>(match, record.characterId, record.charType, record.sourceType);
    person->currentMajorState = record.currentMajorState;
    person->currentPos = record.currentPos;
    if (record.currentPos == TowerCoordsFloorTile::NULL_COORDS) {
        match.log.Log("Invalid char coords during LOAD");
    }
    // TickStateInsideTower derives the leaving time from this value, so the stay continues instead
    // of starting over.
    person->enteredTowerAtTime = record.enteredTowerAtTime;
    // A loaded person has no objective yet: the saved start of the last one is not restored.
    return person;
}
