#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The great-work praise tapped: its prize is paid once and the icon goes.
struct TowerCollectGreatWorkPrizeAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
