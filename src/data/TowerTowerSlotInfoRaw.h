#pragma once

#include <optional>

#include "base/TowerSharedEnums.h"

// One tower plot of a city.
struct TowerTowerSlotInfoRaw {
    int cityId = 0;
    int towerTemplateId = 0;  // a towerId
    TowerTowerSlot towerSlot = TowerTowerSlot::TOWER_01;
    int unlockPriceGems = 0;
    int floorIndexToUnlockNextTower = 0;
    std::optional<TowerTowerSlot> nextTowerSlot;  // empty for the last slot
};
