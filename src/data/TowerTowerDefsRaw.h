#pragma once

#include <string_view>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerSharedEnums.h"
#include "data/TowerBuildingUnlockControlRaw.h"
#include "data/TowerInitialConstructionDef.h"

// One tower template: its size, bonuses, unlock rules and initialization script.
class TowerTowerDefsRaw {
  public:
    int towerId = 0;
    TowerTowerSlot towerSlot = TowerTowerSlot::TOWER_01;
    int numTilesPerFloor = 0;
    int totalFloors = 0;
    int numUndergroundFloors = 0;
    // Derived from the two counts above by ComputeDerivedFloorCounts.
    int numOvergroundFloors = 0;
    int indexOfGroundFloor = 0;
    TowerOverallBonusType templateBonusType = TowerOverallBonusType::NO_BONUS;
    int templateBonusValue = 0;  // percent
    // Percent added to the construction time and price of every building placed in this tower.
    int buildingsAddTimePercent = 0;
    int buildingsAddPricePercent = 0;
    int timeInsideTowerPerChar = 0;  // seconds
    int maxPeopleInsideTower = TowerConstants::MAX_PEOPLE_INSIDE_TOWER;
    std::vector<TowerBuildingUnlockControlRaw> buildingUnlockControlRaws;  // file order
    std::vector<TowerInitialConstructionDef> initilizationLines;           // file order

    // Floor indices start at 0 on the lowest basement, so the ground floor's index is the basement count.
    void ComputeDerivedFloorCounts();

    // The first rule (file order) for the building code, or nullptr: such a building is never locked.
    const TowerBuildingUnlockControlRaw* GetBuildingUnlockControl(std::string_view code) const;

    void AddInitializationLine(TowerInitialConstructionDef line);
    void AddBuildingUnlockControl(TowerBuildingUnlockControlRaw unlockControl);
};
