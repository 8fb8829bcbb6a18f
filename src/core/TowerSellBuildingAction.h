#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// A finished building other than an elevator is sold.
struct TowerSellBuildingAction {
    int buildingId = 0;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
