#pragma once

#include <memory>
#include <vector>

#include "model/TowerCharacterMovementStepType.h"

class TowerBuildingBaseRaw;

// One leg of a path: walk to a tile of a floor, then either enter a building there or ride a
// transport to another floor. Immutable once built, so the path cache and every person following
// the path share the same record.
//
// The building is held by address. Legs that the path cache keeps name only stairs, escalators and
// elevator shafts, and the match resets that cache whenever such a building is removed, before
// anything can read the cache again.
class TowerCharacterMovementStepDataShared {
  public:
    using Ptr = std::shared_ptr<const TowerCharacterMovementStepDataShared>;

    // A plain walk on the floor, entering `buildingToEnter` at the end when there is one.
    static Ptr BuildMoveToSameFloor(int floorIndex, int tileIndex, TowerBuildingBaseRaw* buildingToEnter);
    // Walk to the transport's entrance, join its queue and ride it to the destination floor.
    static Ptr BuildMoveAndTakeVerticalTransportation(int floorIndex, int tileIndex,
                                                      TowerBuildingBaseRaw& transportation,
                                                      int destinationFloorIndex);
    Ptr BuildCopy() const;

    bool operator==(const TowerCharacterMovementStepDataShared& other) const = default;

    const TowerCharacterMovementStepType movementType;
    const int baseFloorIndex;
    const int moveToTile;
    // The floor to ride to; -1 for a plain walk.
    const int verticalMoveToFloorIndex;
    TowerBuildingBaseRaw* const buildingToEnterRaw;
    // The same building by id (0 = none): a person holding the leg after the building was freed finds
    // it gone by id instead of following the address.
    const int buildingToEnterId;

  private:
    TowerCharacterMovementStepDataShared(TowerCharacterMovementStepType type, int floorIndex, int tileIndex,
                                         int verticalFloorIndex, TowerBuildingBaseRaw* building);
};

// A path: the legs in the order they are walked.
using TowerVerticalPathLegs = std::vector<TowerCharacterMovementStepDataShared::Ptr>;
