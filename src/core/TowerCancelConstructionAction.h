#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// A building still being built is taken back, or a running upgrade of it stopped, for a refund.
struct TowerCancelConstructionAction {
    int buildingId = 0;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
