#pragma once

#include <string>

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// A locked building type is unlocked in this tower for gems.
struct TowerUnlockBuildingTypeAction {
    std::string buildingCode;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
