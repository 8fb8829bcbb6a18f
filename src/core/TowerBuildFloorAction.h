#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// A new floor above the top floor or below the lowest one (the ground floor when none stands).
struct TowerBuildFloorAction {
    bool isTopFloor = true;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
