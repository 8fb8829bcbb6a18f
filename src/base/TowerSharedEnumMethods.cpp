/*
 * Steps back one slot by subtracting 1 from its value, so slot values must be consecutive.
 */
#include "base/TowerSharedEnumMethods.h"

TowerTowerSlot TowerTowerSlotMethods::GetPrevTowerSlot(TowerTowerSlot towerSlot) {
    if (towerSlot == TowerTowerSlot::TOWER_01) {
        throw TowerError("GetPrevTowerSlot: TOWER_01 has no previous slot");
    }
    return static_cast<TowerTowerSlot>(static_cast<int>(towerSlot) - 1);
}
