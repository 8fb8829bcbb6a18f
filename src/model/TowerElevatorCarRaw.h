#pragma once

#include <vector>

#include "model/TowerElevatorCarMovementState.h"

class TowerBuildingElevatorBlockRaw;
class TowerCharacterRaw;
class TowerModelContext;

// One car of an elevator. Once per sim second its block lets it run the scheduler: it heads for a
// major target floor, stops on the way where people wait to go the same direction, and while
// stopped lets passengers off and on at the block's boarding rate.
//
// Passengers are held by address: a person leaves the car (through the match) before it is
// deleted, so the list never names a freed person.
class TowerElevatorCarRaw {
  public:
    TowerElevatorCarRaw(TowerBuildingElevatorBlockRaw* block, int carIndex, TowerModelContext& match);
    TowerElevatorCarRaw(const TowerElevatorCarRaw&) = delete;
    TowerElevatorCarRaw& operator=(const TowerElevatorCarRaw&) = delete;

    void TickSimulationSecond();
    void OnCharacterEnteredCar(TowerCharacterRaw& person);
    void RemoveCharFromCar(TowerCharacterRaw& person);
    bool HasCharInside(const TowerCharacterRaw& person) const;
    int GetIndexOfThisCar() const;
    // Sets every passenger down at the current floor, then marks the car deleted.
    void DeleteCarAndEjectPeople();
    void SetMajorTargetFloorIndex(int floorIndex);
    // Keeps the car inside the floors its elevator serves now.
    void ClampToActiveRange(int bottomFloorIndex, int topFloorIndex);
    const std::vector<TowerCharacterRaw*>& CharsInsideCar() const { return charsInsideCar; }
    TowerBuildingElevatorBlockRaw& ElevatorBlock() const { return refElevatorBlock; }

    int carIndex;
    TowerElevatorCarMovementState currentMovement = TowerElevatorCarMovementState::STOPPED_FLOOR;
    int currentFloorIndex = -99;
    int majorTargetFloorIndex = -99;
    int nextStopFloorIndex = -99;
    int totalPeopleEmbarkedOrDisembarkedNow = 0;
    bool isDeleted = false;
    bool isPendingRefreshSprite = false;
    int lastMovedTimeSeconds = -99;

  private:
    void AfterClamp(int floorBefore, int stopBefore);
    void InitializeCar();
    int Now() const;
    // The next stop too, unless `onlyValidNextStop` and it is not set.
    void ClampAllToActiveRange(bool onlyValidNextStop);
    void InnerTickRecalculateNextStop();
    void InnerTickElevatorMovement();
    void OnFloorChangedByMovement(int delta);
    // Whether one more person may get on or off this second.
    bool CanMoveOnePersonNow();
    void DisembarkPeopleOnCurrentFloor();
    void EmbarkPeopleToMoveToTarget();
    void ElevatorIsStoppedAndEmptyCheckIfCharCallingOnAnyFloor();

    TowerBuildingElevatorBlockRaw& refElevatorBlock;
    TowerModelContext& currentMatch;
    std::vector<TowerCharacterRaw*> charsInsideCar;
};
