#pragma once

#include "core/TowerActionResult.h"

class TowerCurrentMatch;

// The missing-building request opened: a red one is answered, so its outcomes are forgotten and it goes.
struct TowerOpenMissingBuildingNoticeAction {
    TowerActionCheck Check(TowerCurrentMatch& match) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerCurrentMatch& match) const;
};
