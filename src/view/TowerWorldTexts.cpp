/*
 * Builds short English labels from the values passed in, keeping no state.
 */
#include "view/TowerWorldTexts.h"

std::string TowerWorldTexts::GetFloorGoalRestart(const std::string& floorLabel) {
    return "Restart Tower (" + floorLabel + "th)";
}

std::string TowerWorldTexts::GetFloorGoalUnlockNext(const std::string& towerName) {
    return "Unlock " + towerName;
}

std::string TowerWorldTexts::GetTowerName(TowerTowerSlot slot) {
    // Slots count from zero, so slot 0 reads "Tower #1".
    return "Tower #" + std::to_string(static_cast<int>(slot) + 1);
}
