#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "model/TowerCharacterMovementStepDataShared.h"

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
    // The place in reachableFloorIndexes of that floor (see GetNearestFloorTo), or -1.
    int GetNearestFloorPlaceTo(int floorIndex) const;
    bool IsElevator() const;

    // --- What the pathfinder asks many times a second, known once the floor has listed the entry ---
    // Fills the answers below from the fields above; the floor calls it for each entry it lists.
    void IndexForFloor(int listingFloorIndex);
    // The place in reachableFloorIndexes of that floor, or -1 (after IndexForFloor).
    int FindReachableFloorPlace(int floorIndex) const;
    // The leg from the listing floor riding to the reachable floor at `reachablePlace`, made on first
    // use: every path taking this transport there shares it (after IndexForFloor).
    const TowerCharacterMovementStepDataShared::Ptr& LegTo(std::size_t reachablePlace) const;
    bool isElevatorStop = false;

  private:
    static constexpr int FLOORS_IN_MASK = 64;

    int listingFloor = -1;
    // Bit f for each reachable floor f below 64; floors above are looked for in the list.
    std::uint64_t reachableFloorsMask = 0;
    mutable std::vector<TowerCharacterMovementStepDataShared::Ptr> legsToReachableFloors;
};
