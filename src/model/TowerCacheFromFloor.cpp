/*
 * Stores alternative paths per question key and hands out one that can be used at the moment. A
 * path refused now stays stored and may be returned later. Both ways of adding reject empty paths
 * and paths whose legs equal a stored one; the variant taking the question's parts checks first,
 * then passes a full record to AddCachedPath, which checks again and enforces the limit.
 */
#include "model/TowerCacheFromFloor.h"

#include <algorithm>

#include "platform/TowerRandom.h"

const TowerVerticalPathLegs* TowerCacheFromFloor::GetCachedPath(std::uint64_t cacheKey,
                                                                TowerRandom& random) const {
    const auto found = cachedPathsByKey.find(cacheKey);
    if (found == cachedPathsByKey.end() || found->second.empty()) {
        return nullptr;
    }
    const std::vector<TowerCachedPathFromToFloor>& paths = found->second;
    // A lone path draws no random number, so the random sequence advances only when there is a
    // choice to make.
    if (paths.size() == 1) {
        return paths.front().IsUsableNow() ? &paths.front().path : nullptr;
    }
    const auto count = static_cast<int>(paths.size());
    const int start = random.Range(0, count);
    // Wraps around so that each alternative is tried once: with 3 paths and a start of 2, the
    // order is 2, 0, 1.
    for (int i = 0; i < count; ++i) {
        const TowerCachedPathFromToFloor& candidate = paths[static_cast<std::size_t>((start + i) % count)];
        if (candidate.IsUsableNow()) {
            return &candidate.path;
        }
    }
    return nullptr;
}

bool TowerCacheFromFloor::AddCachedPathIfNew(int toFloorIndex, TowerElevatorUserPersonType elevatorUserType,
                                             bool isOnlyStairs,
                                             const TowerBuildingBaseRaw* refBuildingToIgnore,
                                             const TowerVerticalPathLegs& legs) {
    if (legs.empty()) {
        return false;
    }
    const std::uint64_t key = TowerCachedPathFromToFloor::BuildCacheKey(toFloorIndex, elevatorUserType,
                                                                        isOnlyStairs, refBuildingToIgnore);
    // Looks up with find, so a duplicate or a first-time question does not create an entry at this
    // point.
    if (const auto found = cachedPathsByKey.find(key); found != cachedPathsByKey.end()) {
        for (const TowerCachedPathFromToFloor& stored : found->second) {
            if (stored.HasSameLegs(legs)) {
                return false;
            }
        }
    }
    return AddCachedPath(
        TowerCachedPathFromToFloor(toFloorIndex, elevatorUserType, isOnlyStairs, refBuildingToIgnore, legs));
}

bool TowerCacheFromFloor::AddCachedPath(TowerCachedPathFromToFloor cachedPath) {
    // An empty path is never usable: keeping it would only grow the list.
    if (cachedPath.path.empty()) {
        return false;
    }
    // Creates an empty list when the question is new; the path then always goes in, as there is
    // nothing to match and the limit is not reached.
    std::vector<TowerCachedPathFromToFloor>& paths = cachedPathsByKey[cachedPath.cacheKey];
    const bool isKnown = std::any_of(paths.begin(), paths.end(), [&cachedPath](const auto& stored) {
        return stored.HasSameLegs(cachedPath.path);
    });
    if (isKnown) {
        return false;
    }
    // Tested before the push, so the list never exceeds the limit of 4: with A, B, C and D stored,
    // adding E leaves B, C, D and E.
    if (paths.size() >= MAX_CACHED_PATHS_PER_KEY) {
        // A new path is only searched for when no stored one is usable, so the oldest goes first.
        paths.erase(paths.begin());
    }
    paths.push_back(std::move(cachedPath));
    return true;
}

std::size_t TowerCacheFromFloor::GetCountOfCachedPaths(std::uint64_t cacheKey) const {
    const auto found = cachedPathsByKey.find(cacheKey);
    return found == cachedPathsByKey.end() ? 0 : found->second.size();
}
