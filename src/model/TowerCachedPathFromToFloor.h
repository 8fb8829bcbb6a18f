#pragma once

#include <cstdint>
#include <optional>

#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterMovementStepDataShared.h"
#include "model/TowerElevatorUserPersonType.h"

// One cached answer to "how do I get from this floor to that one", with the question it answers.
class TowerCachedPathFromToFloor {
  public:
    // A missing path is a programming error: only found paths are cached.
    TowerCachedPathFromToFloor(int to, TowerElevatorUserPersonType type, bool onlyStairs,
                               const TowerBuildingBaseRaw* ignore,
                               const std::optional<TowerVerticalPathLegs>& legs);
    TowerCachedPathFromToFloor(int to, TowerElevatorUserPersonType type, bool onlyStairs,
                               const TowerBuildingBaseRaw* ignore, const TowerVerticalPathLegs& legs);

    // One key per question: destination floor, person type, stairs only or not, and the building to
    // ignore (its id from bit 30 up, so no two buildings share a key).
    static std::uint64_t BuildCacheKey(int toFloorIndex, TowerElevatorUserPersonType elevatorUserType,
                                       bool isOnlyStairs, const TowerBuildingBaseRaw* refBuildingToIgnore);

    // Usable now: it has a leg, and its first leg enters nothing or a building that takes one more
    // person on its queue.
    bool IsUsableNow() const {
        return !path.empty() &&
               (firstBuildingToEnter == nullptr || firstBuildingToEnter->CanCharacterJoinQueue());
    }
    bool HasSameLegs(const TowerVerticalPathLegs& otherPath) const;

    int toFloorIndex;
    TowerElevatorUserPersonType elevatorUserType;
    bool isOnlyStairs;
    const TowerBuildingBaseRaw* refBuildingToIgnore;
    std::uint64_t cacheKey;
    // Set with the question: a cached path is never changed, only dropped.
    TowerVerticalPathLegs path;

  private:
    // The first leg's building, kept here so that asking whether the path is usable reads one
    // building and not the leg first.
    TowerBuildingBaseRaw* firstBuildingToEnter = nullptr;
};
