#pragma once

#include <string>

#include "base/TowerSharedEnums.h"

// The few texts the world draws itself, in English until the translations arrive with the match
// screen's interface (they will take these messages over).
class TowerWorldTexts {
  public:
    static std::string GetFloorGoalRestart(const std::string& floorLabel);
    static std::string GetFloorGoalUnlockNext(const std::string& towerName);
    static std::string GetTowerName(TowerTowerSlot slot);
};
