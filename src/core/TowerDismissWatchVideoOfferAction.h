#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The watch-video offer refused (its icon, or its panel opened from the icon): it goes with its prize.
struct TowerDismissWatchVideoOfferAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
