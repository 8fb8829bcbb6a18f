/*
 * Joins a found path to the question it answers and packs that question into a 64-bit key. Both
 * constructors take the key from BuildCacheKey, so a lookup that builds its key there finds the
 * same entry. They also remember the first leg's building, on which the usability test depends.
 */
#include "model/TowerCachedPathFromToFloor.h"

#include <algorithm>

#include "base/TowerError.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {
// Key layout: stairs only in bit 0, the person type from bit 4, the destination floor from bit 10.
// The type has six bits, so its values must stay below 64.
constexpr int KEY_SHIFT_TO_FLOOR = 10;
constexpr int KEY_SHIFT_PERSON_TYPE = 4;
constexpr int KEY_SHIFT_IGNORED_BUILDING = 30;
}  // namespace

TowerCachedPathFromToFloor::TowerCachedPathFromToFloor(int to, TowerElevatorUserPersonType type,
                                                       bool onlyStairs, const TowerBuildingBaseRaw* ignore,
                                                       const std::optional<TowerVerticalPathLegs>& legs)
    : toFloorIndex(to),
      elevatorUserType(type),
      isOnlyStairs(onlyStairs),
      refBuildingToIgnore(ignore),
      cacheKey(BuildCacheKey(to, type, onlyStairs, ignore)),
      path(legs ? *legs : TowerVerticalPathLegs{}) {
    // The initializer list has already run by now, which is why it substitutes an empty path for a
    // missing one; the throw then rejects the object.
    if (!legs) {
        throw TowerError("TowerCachedPathFromToFloor - Cacheing null path??");
    }
    firstBuildingToEnter = path.empty() ? nullptr : path.front()->buildingToEnterRaw;
}

TowerCachedPathFromToFloor::TowerCachedPathFromToFloor(int to, TowerElevatorUserPersonType type,
                                                       bool onlyStairs, const TowerBuildingBaseRaw* ignore,
                                                       const TowerVerticalPathLegs& legs)
    : toFloorIndex(to),
      elevatorUserType(type),
      isOnlyStairs(onlyStairs),
      refBuildingToIgnore(ignore),
      cacheKey(BuildCacheKey(to, type, onlyStairs, ignore)),
      path(legs),
      firstBuildingToEnter(path.empty() ? nullptr : path.front()->buildingToEnterRaw) {}

std::uint64_t TowerCachedPathFromToFloor::BuildCacheKey(int to, TowerElevatorUserPersonType type,
                                                        bool onlyStairs, const TowerBuildingBaseRaw* ignore) {
    const auto ignoredId =
        static_cast<std::uint64_t>(ignore != nullptr ? static_cast<std::uint32_t>(ignore->buildingId) : 0U);
    // For floor 5, type value 1, stairs only and ignored id 2, the parts are 5120, 16, 1 and
    // 2147483648, which combine to 2147488785.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(to)) << KEY_SHIFT_TO_FLOOR) |
           (static_cast<std::uint64_t>(type) << KEY_SHIFT_PERSON_TYPE) | (onlyStairs ? 1U : 0U) |
           (ignoredId << KEY_SHIFT_IGNORED_BUILDING);
}

bool TowerCachedPathFromToFloor::HasSameLegs(const TowerVerticalPathLegs& otherPath) const {
    // Passing both ends compares the lengths too, so a path that is only the beginning of another
    // differs. Shared legs match by address; separately built ones are compared by content.
    return std::equal(path.begin(), path.end(), otherPath.begin(), otherPath.end(),
                      [](const auto& a, const auto& b) { return a == b || *a == *b; });
}
