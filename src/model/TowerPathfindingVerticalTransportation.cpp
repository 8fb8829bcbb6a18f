/*
 * Answers which floors a transport serves, where to board it, and which of its floors lies nearest
 * a target, and hands out the movement legs that ride it. IndexForFloor prepares a listed entry:
 * it ties the entry to one floor, builds a bitmask of served floors and drops old legs.
 * FindReachableFloorPlace and LegTo rely on that state, while the other queries read just the
 * descriptive fields.
 */
#include "model/TowerPathfindingVerticalTransportation.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/TowerError.h"

void TowerPathfindingVerticalTransportation::IndexForFloor(int listingFloorIndex) {
    listingFloor = listingFloorIndex;
    isElevatorStop = IsElevator();
    reachableFloorsMask = 0;
    // Rebuilt from zero, so relisting leaves no stale bits. Floors {0, 3} give binary 1001. The
    // 64-bit one matters: shifting a plain int would break for high floors.
    for (const int f : reachableFloorIndexes) {
        if (f >= 0 && f < FLOORS_IN_MASK) {
            reachableFloorsMask |= std::uint64_t{1} << f;
        }
    }
    // Old legs start at the previous listing floor and follow the previous floor order.
    legsToReachableFloors.clear();
}

int TowerPathfindingVerticalTransportation::FindReachableFloorPlace(int floorIndex) const {
    // A clear bit settles a miss without a scan. A set bit, or a floor outside 0 to 63, still
    // needs the list, because the mask cannot tell the place.
    if (floorIndex >= 0 && floorIndex < FLOORS_IN_MASK && (reachableFloorsMask >> floorIndex & 1U) == 0) {
        return -1;
    }
    const auto found = std::find(reachableFloorIndexes.begin(), reachableFloorIndexes.end(), floorIndex);
    return found == reachableFloorIndexes.end() ? -1
                                                : static_cast<int>(found - reachableFloorIndexes.begin());
}

const TowerCharacterMovementStepDataShared::Ptr& TowerPathfindingVerticalTransportation::LegTo(
    std::size_t reachablePlace) const {
    // Made room for on first use: most listed transports are never asked for a leg.
    if (legsToReachableFloors.empty()) {
        legsToReachableFloors.resize(reachableFloorIndexes.size());
    }
    // The place is not range-checked, so pass one obtained from a find on this same entry.
    TowerCharacterMovementStepDataShared::Ptr& leg = legsToReachableFloors[reachablePlace];
    if (!leg) {
        leg = TowerCharacterMovementStepDataShared::BuildMoveAndTakeVerticalTransportation(
            listingFloor, GetEntranceTilePos(listingFloor), *refBuildingRaw,
            reachableFloorIndexes[reachablePlace]);
    }
    return leg;
}

bool TowerPathfindingVerticalTransportation::ReachesFloor(int floorIndex) const {
    return std::find(reachableFloorIndexes.begin(), reachableFloorIndexes.end(), floorIndex) !=
           reachableFloorIndexes.end();
}

int TowerPathfindingVerticalTransportation::GetEntranceTilePos(int floorIndex) const {
    return baseFloorIndex < floorIndex ? upperFloorEntranceTilePos : lowerFloorEntranceTilePos;
}

int TowerPathfindingVerticalTransportation::GetNearestFloorTo(int floorIndex) const {
    // Place -1 must be caught before the cast, which would turn it into a huge index.
    const int place = GetNearestFloorPlaceTo(floorIndex);
    return place < 0 ? -1 : reachableFloorIndexes[static_cast<std::size_t>(place)];
}

int TowerPathfindingVerticalTransportation::GetNearestFloorPlaceTo(int floorIndex) const {
    int nearest = -1;
    int nearestDistance = 0;
    for (std::size_t i = 0; i < reachableFloorIndexes.size(); ++i) {
        const int distance = std::abs(reachableFloorIndexes[i] - floorIndex);
        // Strict comparison keeps the earlier floor: with {2, 6} and target 4, both are 2 away and
        // place 0 wins.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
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
