#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The banner income collected on a billboard, once it is worth collecting (a fifth of its limit).
struct TowerCollectBannerIncomeAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
