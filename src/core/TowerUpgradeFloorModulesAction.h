#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The same module of every building of a building's type on its floor at the same level, while the
// money lasts.
struct TowerUpgradeFloorModulesAction {
    int buildingId = 0;
    int moduleIndex = 0;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
