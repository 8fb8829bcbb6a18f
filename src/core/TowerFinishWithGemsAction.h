#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// Gems shorten a construction or upgrade with more than a few minutes left.
struct TowerFinishWithGemsAction {
    int buildingId = 0;

    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
