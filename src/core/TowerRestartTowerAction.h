#pragma once

#include "base/TowerSharedEnums.h"
#include "core/TowerActionResult.h"

class TowerGameManager;

// A tower whose every floor is built starts again empty, with a lasting income bonus.
struct TowerRestartTowerAction {
    TowerTowerSlot slot = TowerTowerSlot::TOWER_01;

    TowerActionCheck Check(TowerGameManager& game) const;
    // Assumes Check passed.
    TowerActionResult Execute(TowerGameManager& game) const;
};
