/*
 * Keeps a person's movement state and its links to buildings in step as it joins and leaves queues
 * and buildings. The callbacks enforce the order by throwing: a person must be on a queue before
 * it enters a building, and leaving either one makes it idle. Buildings are remembered by id, and
 * the getters turn those ids back into buildings through the match.
 */
#include "model/TowerCharacterRaw.h"

#include <string>

#include "base/TowerError.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerRandom.h"

namespace {
// Above zero, so a person just come in counts as inside.
constexpr float TIME_ON_BUILDING_WHEN_ENTERED = 0.0001f;
constexpr float WAKEUP_TIME_FOR_HOTEL_MIN = 6.8f;
constexpr float WAKEUP_TIME_FOR_HOTEL_MAX = 9.1f;
constexpr float GOAL_MAX_TIME_MODIFIER_MIN = 0.7f;
constexpr float GOAL_MAX_TIME_MODIFIER_MAX = 1.4f;
}  // namespace

TowerCharacterRaw::TowerCharacterRaw(TowerModelContext& m, int id, TowerCharacterType type,
                                     TowerPeopleSourceType source)
    : characterId(id), charType(type), sourceType(source), match(m) {
    TowerRandom& random = m.random;
    // Both values are drawn once per person from the match's shared random source; adding or
    // reordering draws changes what later draws return.
    CONST_WAKEUP_TIME_FOR_HOTEL = random.Range(WAKEUP_TIME_FOR_HOTEL_MIN, WAKEUP_TIME_FOR_HOTEL_MAX);
    goalMaxTimeCharModifier = random.Range(GOAL_MAX_TIME_MODIFIER_MIN, GOAL_MAX_TIME_MODIFIER_MAX);
}

std::unique_ptr<TowerCharacterRaw> TowerCharacterRaw::GenerateNewChar(int newCharId,
                                                                      TowerPeopleSourceType sourceType,
                                                                      int /*hourOfDay*/,
                                                                      TowerModelContext& match) {
    return std::make_unique<TowerCharacterRaw>(match, newCharId, TowerCharacterType::REGULAR_VISITOR,
                                               sourceType);
}

void TowerCharacterRaw::OnEnteredQueue(TowerBuildingBaseRaw& building) {
    EndRest();
    // Joining is possible only from IDLE or WALKING, so a person changing queues must go through
    // OnExitedQueue first.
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
    timeOnCurrentQueue = 0.0f;
    // A leftover inside id contradicts the state checked above. It is logged and cleared without a
    // throw, and the person stays on the queue.
    if (cacheCurrentBuildingInsideId != 0) {
        match.log.Log("ERROR entering queue but was inside building?");
        cacheCurrentBuildingInsideId = 0;
    }
}

void TowerCharacterRaw::OnExitedQueue() {
    EndRest();
    if (moveState != TowerCharacterMoveState::ON_QUEUE) {
        throw TowerError("OnExitedQueue - char was not ON_QUEUE (!?)");
    }
    // The last queue's id is kept, so GetLastBuildingOnQueue still answers after the person has
    // left. Code that needs present membership must check the state as well.
    moveState = TowerCharacterMoveState::IDLE;
    timeOnCurrentBuilding = 0.0f;
    if (cacheCurrentBuildingInsideId != 0) {
        match.log.Log("ERROR exiting queue but was inside building?");
        cacheCurrentBuildingInsideId = 0;
    }
}

void TowerCharacterRaw::OnEnteredBuilding(TowerBuildingBaseRaw& building, bool resetVerticalDest) {
    EndRest();
    // Entry without a wait still has to pass through ON_QUEUE first.
    if (moveState != TowerCharacterMoveState::ON_QUEUE) {
        throw TowerError("OnEnteredBuilding - char[" + std::to_string(characterId) +
                         "] was not on queue (!?)");
    }
    // This id survives the exit, while the current one below is zeroed by OnExitedBuilding.
    cacheLastBuildingInsideId = building.buildingId;
    cacheCurrentBuildingInsideId = building.buildingId;
    moveState = TowerCharacterMoveState::INSIDE_BUILDING;
    timeOnCurrentBuilding = TIME_ON_BUILDING_WHEN_ENTERED;
    // Cleared before the recompute so that the target of an earlier ride cannot remain when the
    // current step supplies none; stairs place the person by this value. Passing false keeps the
    // stored destination.
    if (resetVerticalDest) {
        verticalDestCoords = TowerCoordsFloorTile::NULL_COORDS;
        RecomputeVerticalDestCoordsFromCurrentStep();
    }
}

void TowerCharacterRaw::OnExitedBuilding() {
    EndRest();
    if (moveState != TowerCharacterMoveState::INSIDE_BUILDING) {
        throw TowerError("OnExitedBuilding - char[" + std::to_string(characterId) +
                         "] was not INSIDE_BUILDING (!?) was: " +
                         TowerCharacterMoveStateMethods::GetStringOfType(moveState));
    }
    // Only the state, the timer and the current id are reset. The vertical destination stays, as
    // the stairs mechanics read it right after the exit.
    moveState = TowerCharacterMoveState::IDLE;
    timeOnCurrentBuilding = 0.0f;
    cacheCurrentBuildingInsideId = 0;
}

void TowerCharacterRaw::ResetCurrentGoalTarget() {
    EndRest();
    // A person without a target has no business waiting on a queue.
    LeaveQueueIfOnOne();
    // Runs after the queue is left, so the old target is still in place during that call.
    currentGoalTarget.ResetGoalTargetState();
    animCurrentFloorTargetTile = NOT_SET_TIME;
}

std::optional<int> TowerCharacterRaw::GetVerticalDestinationFloorIndex() const {
    if (!currentGoalTarget.isInitialized) {
        return std::nullopt;
    }
    const TowerCharacterMovementStepDataWithState* step = currentGoalTarget.PeekCurrentMovementStep();
    if (step == nullptr) {
        return std::nullopt;
    }
    // A plain walk yields -1 here, not an empty result, because the leg's value is passed on
    // unchanged. Callers must handle both.
    return step->sharedData->verticalMoveToFloorIndex;
}

TowerBuildingBaseRaw* TowerCharacterRaw::GetLastBuildingOnQueue() const {
    return cacheLastBuildingOnQueueId != 0 ? match.GetBuildingById(cacheLastBuildingOnQueueId) : nullptr;
}

// Needs the state and the id to agree, so an id left over in another state gives null.
TowerBuildingBaseRaw* TowerCharacterRaw::GetInsideOfBuilding() const {
    return moveState == TowerCharacterMoveState::INSIDE_BUILDING && cacheCurrentBuildingInsideId != 0
               ? match.GetBuildingById(cacheCurrentBuildingInsideId)
               : nullptr;
}

TowerBuildingBaseRaw* TowerCharacterRaw::GetAllocatedParkingSpot() const {
    return allocatedParkingSpotId != 0 ? match.GetBuildingById(allocatedParkingSpotId) : nullptr;
}

bool TowerCharacterRaw::IsCharStillOnQueueAndOnBuildingEntrance(const TowerBuildingBaseRaw& building) const {
    // The remembered queue id outlasts the queue, so it counts only together with the ON_QUEUE
    // state.
    if (isCharDeleted || moveState != TowerCharacterMoveState::ON_QUEUE ||
        cacheLastBuildingOnQueueId != building.buildingId) {
        return false;
    }
    const TowerCoordsFloorTile& p = building.positionCoords;
    const int width = building.Template().tilesWidth;
    const int height = building.Template().tilesHeight;
    // Despite the name, the person may stand anywhere in the building's rectangle, edges included:
    // at tile 10 with width 3, tiles 10 to 12 count, on each floor of its height.
    return currentPos.tileIndex >= p.tileIndex && currentPos.tileIndex <= p.tileIndex + width - 1 &&
           currentPos.floorIndex >= p.floorIndex && currentPos.floorIndex <= p.floorIndex + height - 1;
}
