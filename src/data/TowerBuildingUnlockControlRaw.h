#pragma once

#include <string>

#include "base/TowerSharedEnums.h"

// A rule that makes a building buildable in one tower. Whether it has unlocked is state of each match.
struct TowerBuildingUnlockControlRaw {
    int towerId = 0;
    int unlockIndex = 0;
    std::string buildingCode;  // the building that becomes buildable
    TowerBuildingUnlockType unlockType = TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS;
    // NUM_OVERGROUND_FLOORS: floors above ground needed. NUM_BUILDINGS_OF_CODE: buildings of
    // unlockParamString needed.
    int unlockParamInt = 0;
    std::string unlockParamString;
};
