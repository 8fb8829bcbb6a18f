/*
 * Scales a tower's bonus percent: 5 becomes 15 after two restarts.
 */
#include "core/TowerTowerBonus.h"

#include "data/TowerTowerDefsRaw.h"

int TowerTowerBonus::TemplateBonusPercent(const TowerTowerDefsRaw& towerDef, int numRestarts) {
    return towerDef.templateBonusValue * (numRestarts + 1);
}
