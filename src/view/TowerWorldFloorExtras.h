#pragma once

#include "engine/TowerSceneHandle.h"

// What stands beside one floor: its number (when the player asks for numbers), the emergency stairs
// on both sides, and on the ground floor the tower's entrance instead of the left stairs.
struct TowerWorldFloorExtras {
    TowerSceneHandle floorNumber;
    TowerSceneHandle floorNumberPlate;
    TowerSceneHandle leftEmergencyStairs;
    TowerSceneHandle rightEmergencyStairs;
    bool isCreated = false;
};
