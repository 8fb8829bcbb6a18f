/*
 * Fills in a tower template's derived floor counts, appends its rules and script lines in the
 * order given, and looks rules up by code.
 */
#include "data/TowerTowerDefsRaw.h"

#include <utility>

void TowerTowerDefsRaw::ComputeDerivedFloorCounts() {
    // With 10 floors, 2 of them underground, this gives 8 above and ground index 2; rerun it after
    // changing either count.
    numOvergroundFloors = totalFloors - numUndergroundFloors;
    indexOfGroundFloor = numUndergroundFloors;
}

const TowerBuildingUnlockControlRaw* TowerTowerDefsRaw::GetBuildingUnlockControl(
    std::string_view code) const {
    for (const auto& unlockControl : buildingUnlockControlRaws) {
        if (unlockControl.buildingCode == code) {
            return &unlockControl;
        }
    }
    return nullptr;
}

void TowerTowerDefsRaw::AddInitializationLine(TowerInitialConstructionDef line) {
    initilizationLines.push_back(std::move(line));
}

void TowerTowerDefsRaw::AddBuildingUnlockControl(TowerBuildingUnlockControlRaw unlockControl) {
    buildingUnlockControlRaws.push_back(std::move(unlockControl));
}
