#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// An elevator gets one more floor above its top or below its bottom.
struct TowerExtendElevatorAction {
    int elevatorBlockId = 0;
    bool isTopFloor = true;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
