#include "model/TowerPathfindingVerticalTransportation.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/TowerError.h"

bool TowerPathfindingVerticalTransportation::ReachesFloor(int floorIndex) const {
    return std::find(reachableFloorIndexes.begin(), reachableFloorIndexes.end(), floorIndex) !=
           reachableFloorIndexes.end();
}

int TowerPathfindingVerticalTransportation::GetEntranceTilePos(int floorIndex) const {
    return baseFloorIndex < floorIndex ? upperFloorEntranceTilePos : lowerFloorEntranceTilePos;
}

int TowerPathfindingVerticalTransportation::GetNearestFloorTo(int floorIndex) const {
    int nearest = -1;
    int nearestDistance = 0;
    bool isFirst = true;
    for (const int f : reachableFloorIndexes) {
        const int distance = std::abs(f - floorIndex);
        if (isFirst || distance < nearestDistance) {
            isFirst = false;
            nearest = f;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool TowerPathfindingVerticalTransportation::IsElevator() const {
    using V = TowerVerticalTransportationType;
    switch (verticalType) {
        case V::VERT_STAIRS:
        case V::VERT_ESCALATOR:
            return false;
        case V::VERT_SERVICE_ELEVATOR:
        case V::VERT_REGULAR_ELEVATOR:
        case V::VERT_EXPRESS_ELEVATOR:
        case V::VERT_ELEV_SHAFT:
            return true;
    }
    throw TowerError("Vertical type not implemented: " + std::to_string(static_cast<int>(verticalType)));
}
