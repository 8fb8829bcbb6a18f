#pragma once

#include "base/TowerSharedEnums.h"
#include "core/TowerActionResult.h"

class TowerGameManager;

// A locked tower slot is opened for gems.
struct TowerUnlockTowerSlotAction {
    TowerTowerSlot slot = TowerTowerSlot::TOWER_01;

    TowerActionCheck Check(TowerGameManager& game) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerGameManager& game) const;
};
