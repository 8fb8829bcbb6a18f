#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The top or the bottom floor of an elevator is sold.
struct TowerSellElevatorFloorAction {
    int elevatorBlockId = 0;
    bool isTopFloor = true;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
