#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/TowerCachedPathFromToFloor.h"

class TowerRandom;

// The cached paths that start on one floor, by question. A question keeps a few alternatives, so
// that a person finds another way while the first one's transport is full.
class TowerCacheFromFloor {
  public:
    // Enough alternatives to route around a full transport or two; more only cost memory.
    static constexpr std::size_t MAX_CACHED_PATHS_PER_KEY = 4;

    // A usable path for the question: the only one stored, or the first usable one counted from a
    // random position among several. Nothing when none is usable now; the path stays valid until
    // this question's paths change.
    const TowerVerticalPathLegs* GetCachedPath(std::uint64_t cacheKey, TowerRandom& random) const;
    // Keeps a path with legs that is not stored yet; the oldest alternative makes room when the
    // question has the most it may keep. Returns whether the path was stored.
    bool AddCachedPath(TowerCachedPathFromToFloor cachedPath);
    // The same for the question's parts, copying the legs only when they are new.
    bool AddCachedPathIfNew(int toFloorIndex, TowerElevatorUserPersonType elevatorUserType, bool isOnlyStairs,
                            const TowerBuildingBaseRaw* refBuildingToIgnore,
                            const TowerVerticalPathLegs& legs);
    std::size_t GetCountOfCachedPaths(std::uint64_t cacheKey) const;

  private:
    // Hashed: only ever looked up by key, never walked, so no order is lost.
    std::unordered_map<std::uint64_t, std::vector<TowerCachedPathFromToFloor>> cachedPathsByKey;
};
