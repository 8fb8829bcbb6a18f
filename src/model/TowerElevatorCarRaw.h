#pragma once

// One car of an elevator. It belongs to its block, which creates it; its motion, stops and
// passengers are the car scheduler's.
class TowerElevatorCarRaw {
  public:
    TowerElevatorCarRaw(int elevatorBlockId, int carIndex, int startFloorIndex)
        : elevatorBlockId(elevatorBlockId), carIndex(carIndex), currentFloorIndex(startFloorIndex) {}

    // Keeps the car inside the floors its elevator serves now.
    void ClampToActiveRange(int bottomFloorIndex, int topFloorIndex);

    int elevatorBlockId;
    int carIndex;
    int currentFloorIndex;
};
