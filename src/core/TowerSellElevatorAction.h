#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// A whole elevator, its floors and its base, is sold.
struct TowerSellElevatorAction {
    int elevatorBlockId = 0;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
