#include "model/TowerElevatorCarRaw.h"

#include <algorithm>

void TowerElevatorCarRaw::ClampToActiveRange(int bottomFloorIndex, int topFloorIndex) {
    if (bottomFloorIndex <= topFloorIndex) {
        currentFloorIndex = std::clamp(currentFloorIndex, bottomFloorIndex, topFloorIndex);
    }
}
