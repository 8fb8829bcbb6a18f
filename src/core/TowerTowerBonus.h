#pragma once

class TowerTowerDefsRaw;

// A tower's own bonus as its buildings apply it: it grows with every restart of the slot.
struct TowerTowerBonus {
    // The template bonus in percent after this many restarts.
    static int TemplateBonusPercent(const TowerTowerDefsRaw& towerDef, int numRestarts);
};
