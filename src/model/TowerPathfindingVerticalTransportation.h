#pragma once

#include <vector>

#include "base/TowerSharedEnums.h"

class TowerBuildingBaseRaw;

// One way of leaving a floor vertically: a flight of stairs, an escalator or an elevator stop.
// Floors rebuild these lists whenever a transport is finished or removed, and drop an entry in
// the same step that removes its building.
struct TowerPathfindingVerticalTransportation {
    TowerBuildingBaseRaw* refBuildingRaw = nullptr;
    int baseFloorIndex = 0;
    std::vector<int> reachableFloorIndexes;  // ascending
    int lowerFloorEntranceTilePos = 0;
    int upperFloorEntranceTilePos = 0;
    TowerVerticalTransportationType verticalType = TowerVerticalTransportationType::VERT_STAIRS;

    bool ReachesFloor(int floorIndex) const;
    // Where to board on that floor: the upper entrance when the transport starts below it.
    int GetEntranceTilePos(int floorIndex) const;
    // The reachable floor closest to floorIndex, the first listed on ties; -1 when none is listed.
    int GetNearestFloorTo(int floorIndex) const;
    bool IsElevator() const;
};
