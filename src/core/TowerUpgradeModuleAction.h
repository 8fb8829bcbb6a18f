#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// One module of a building goes up one level.
struct TowerUpgradeModuleAction {
    int buildingId = 0;
    int moduleIndex = 0;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
