#pragma once

#include <string>

#include "base/TowerSharedEnums.h"

// One line of a tower's initialization script, run in file order when a new match starts.
struct TowerInitialConstructionDef {
    int towerId = 0;
    TowerInitialConstructionType initType = TowerInitialConstructionType::TOWERINIT_ADD_FLOOR;
    std::string buildingTypeCode;  // unused by TOWERINIT_ADD_FLOOR
    int floorIndex = 0;
    int tileIndex = 0;
    float animTimeSecs = 0.0f;  // carried, not used by the script
};
