#include "model/TowerCharacterRaw.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerError.h"
#include "core/TowerGameManager.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {
// Above zero, so a person just come in counts as inside.
constexpr float TIME_ON_BUILDING_WHEN_ENTERED = 0.0001f;
}  // namespace

TowerCharacterRaw::TowerCharacterRaw(TowerCurrentMatch& m, int id, TowerPeopleSourceType source)
    : characterId(id), sourceType(source), match(m) {}

void TowerCharacterRaw::OnEnteredQueue(TowerBuildingBaseRaw& building) {
    if (moveState == TowerCharacterMoveState::ON_QUEUE ||
        moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
        throw TowerError("OnEnteredQueue - char[" + std::to_string(characterId) +
                         "] already on queue or inside a buildingf!! " +
                         TowerCharacterMoveStateMethods::GetStringOfType(moveState) + " / cacheIn " +
                         std::to_string(cacheCurrentBuildingInsideId) + " /   ref " + building.ToString());
    }
    moveState = TowerCharacterMoveState::ON_QUEUE;
    cacheLastBuildingOnQueueId = building.buildingId;
    timeOnCurrentBuilding = 0.0f;
    if (cacheCurrentBuildingInsideId != 0) {
        match.GetGame().Platform().log.Log("ERROR entering queue but was inside building?");
        cacheCurrentBuildingInsideId = 0;
    }
}

void TowerCharacterRaw::OnExitedQueue() {
    if (moveState != TowerCharacterMoveState::ON_QUEUE) {
        throw TowerError("OnExitedQueue - char was not ON_QUEUE (!?)");
    }
    moveState = TowerCharacterMoveState::IDLE;
    timeOnCurrentBuilding = 0.0f;
    if (cacheCurrentBuildingInsideId != 0) {
        match.GetGame().Platform().log.Log("ERROR exiting queue but was inside building?");
        cacheCurrentBuildingInsideId = 0;
    }
}

void TowerCharacterRaw::OnEnteredBuilding(TowerBuildingBaseRaw& building, bool resetVerticalDest) {
    if (moveState != TowerCharacterMoveState::ON_QUEUE) {
        throw TowerError("OnEnteredBuilding - char[" + std::to_string(characterId) +
                         "] was not on queue (!?)");
    }
    cacheLastBuildingInsideId = building.buildingId;
    cacheCurrentBuildingInsideId = building.buildingId;
    moveState = TowerCharacterMoveState::INSIDE_BUILDING;
    timeOnCurrentBuilding = TIME_ON_BUILDING_WHEN_ENTERED;
    if (resetVerticalDest) {
        verticalDestCoords = TowerCoordsFloorTile::NULL_COORDS;
    }
}

void TowerCharacterRaw::OnExitedBuilding() {
    if (moveState != TowerCharacterMoveState::INSIDE_BUILDING) {
        throw TowerError("OnExitedBuilding - char[" + std::to_string(characterId) +
                         "] was not INSIDE_BUILDING (!?) was: " +
                         TowerCharacterMoveStateMethods::GetStringOfType(moveState));
    }
    moveState = TowerCharacterMoveState::IDLE;
    timeOnCurrentBuilding = 0.0f;
    cacheCurrentBuildingInsideId = 0;
}

std::optional<int> TowerCharacterRaw::GetVerticalDestinationFloorIndex() const {
    if (!currentGoalTarget.isInitialized) {
        return std::nullopt;
    }
    const TowerCharacterMovementStepDataShared* step = currentGoalTarget.GetCurrentMovementStep();
    if (step == nullptr) {
        return std::nullopt;
    }
    return step->verticalMoveToFloorIndex;
}

TowerBuildingBaseRaw* TowerCharacterRaw::GetLastBuildingOnQueue() const {
    return cacheLastBuildingOnQueueId != 0 ? match.GetBuildingById(cacheLastBuildingOnQueueId) : nullptr;
}

TowerBuildingBaseRaw* TowerCharacterRaw::GetInsideOfBuilding() const {
    return moveState == TowerCharacterMoveState::INSIDE_BUILDING && cacheCurrentBuildingInsideId != 0
               ? match.GetBuildingById(cacheCurrentBuildingInsideId)
               : nullptr;
}
