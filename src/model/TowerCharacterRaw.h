#pragma once

#include "core/TowerCoordsFloorTile.h"
#include "core/TowerSharedEnums.h"
#include "model/TowerCharacterMoveState.h"
#include "model/TowerCharacterStateType.h"
#include "model/TowerCharacterTarget.h"

class TowerBuildingBaseRaw;
class TowerCurrentMatch;

// One simulated person: where it stands, what it is doing and where it is heading. Buildings it
// queues at or stays in are kept by id, so a building freed under it leaves nothing dangling.
class TowerCharacterRaw {
  public:
    TowerCharacterRaw(TowerCurrentMatch& match, int characterId, TowerPeopleSourceType sourceType);
    TowerCharacterRaw(const TowerCharacterRaw&) = delete;
    TowerCharacterRaw& operator=(const TowerCharacterRaw&) = delete;

    // --- Callbacks of the match's Execute operations ---
    void OnEnteredQueue(TowerBuildingBaseRaw& building);
    void OnExitedQueue();
    void OnEnteredBuilding(TowerBuildingBaseRaw& building, bool resetVerticalDest);
    void OnExitedBuilding();
    void OnElevatorFloorChanged(int floorIndex) { currentPos.floorIndex = floorIndex; }

    void ResetCurrentGoalTarget() { currentGoalTarget.ResetGoalTargetState(); }
    // The floor the current leg rides to; nothing without a target or a current leg.
    std::optional<int> GetVerticalDestinationFloorIndex() const;
    // The building whose queue it stands on, or nothing.
    TowerBuildingBaseRaw* GetLastBuildingOnQueue() const;
    // The building it is inside (for a rider, the elevator's base building), or nothing.
    TowerBuildingBaseRaw* GetInsideOfBuilding() const;

    int characterId;
    TowerPeopleSourceType sourceType;
    bool isCharDeleted = false;
    TowerCoordsFloorTile currentPos = TowerCoordsFloorTile::NULL_COORDS;
    TowerCharacterStateType currentMajorState = TowerCharacterStateType::NOT_ENTERED_YET;
    TowerCharacterMoveState moveState = TowerCharacterMoveState::IDLE;
    TowerCharacterTarget currentGoalTarget;
    int cacheLastBuildingOnQueueId = 0;
    int cacheLastBuildingInsideId = 0;
    int cacheCurrentBuildingInsideId = 0;
    float timeOnCurrentBuilding = 0.0f;
    TowerCoordsFloorTile verticalDestCoords = TowerCoordsFloorTile::NULL_COORDS;

  private:
    TowerCurrentMatch& match;
};
