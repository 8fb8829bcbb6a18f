#pragma once

#include <optional>

#include "base/TowerSharedEnums.h"

// The summary of a saved tower that the city screen shows.
struct TowerCityTowerInfoData {
    int matchId = 0;
    int towerId = 0;
    TowerTowerSlot towerSlot = TowerTowerSlot::TOWER_01;
    int numChars = 0;
    int numBuildings = 0;
    int unlockedFloorIndexMin = 0;
    int unlockedFloorIndexMax = 0;
    int totalUnlockedFloors = 0;
    int maxFloors = 0;
    int daysPlayed = 0;
    int daysToProcess = 0;
    double averageRevenue = 0.0;
    // The tower's money when it was saved.
    double currentMoney = 0.0;
    // The buildings' mean rating of their last complete day, 0 to 1; nothing before any day ends.
    std::optional<double> averageRating;
};
