#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "model/TowerCacheFromFloor.h"
#include "model/TowerCharacterMovementStepDataShared.h"
#include "model/TowerElevatorUserPersonType.h"
#include "model/TowerFloorReachableState.h"

class TowerBuildingBaseRaw;
class TowerModelContext;
class TowerRandom;
struct TowerPathfindingVerticalTransportation;

// How people change floors: which floors can be reached from the ground floor at all, and which
// stairs, escalators and elevators to take from one floor to another. The search is a randomised
// greedy walk over the floors' transport lists; its answers are cached per start floor.
//
// The cache holds legs that point at transport buildings. It is valid only while every such
// building is alive: the match calls ResetAllCache whenever a stairs, escalator or elevator
// building is finished or removed (and when the transport lists are rebuilt for other reasons),
// always before the cache is read again. Callers that keep a path past such a change hold shared
// legs whose buildings may be gone. A search walks the floors' transport lists while it asks
// queues whether they take one more person; asking never rebuilds those lists.
class TowerPathfindingManager {
  public:
    static constexpr int PREFER_STAIRS_DRAW_RANGE = 1'000;
    static constexpr int PREFER_STAIRS_BELOW_ONE_FLOOR = 701;
    static constexpr int PREFER_STAIRS_BELOW_TWO_FLOORS = 401;
    static constexpr int PREFER_STAIRS_BELOW_THREE_FLOORS = 101;
    static constexpr std::size_t MAX_STAIRS_ONLY_LEGS = 6;
    // The general search gives up once an attempt numbered above this has not arrived.
    static constexpr int MAX_SEARCH_ATTEMPTS = 9;
    static constexpr int ABORTED_MOVE_LOG_PERIOD = 1'500;
    static constexpr int ABORTED_MOVE_LOG_AT = 3;

    explicit TowerPathfindingManager(TowerModelContext& match);
    TowerPathfindingManager(const TowerPathfindingManager&) = delete;
    TowerPathfindingManager& operator=(const TowerPathfindingManager&) = delete;

    // The legs from one floor to another: empty when there is no way, nothing when the search
    // found no transport to follow. Both mean "no way" to the caller.
    std::optional<TowerVerticalPathLegs> BuildPathFromToFloors(
        TowerElevatorUserPersonType elevatorUserType, int initialFloorIndex, int finalFloorIndex,
        const TowerBuildingBaseRaw* refBuildingToIgnore);
    // A path over stairs and escalators only, cached like the others.
    std::optional<TowerVerticalPathLegs> BuildPathFromToFloorsOnlyStairs(
        TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex);
    // The same two questions with the answer written into `legs` (emptied first): true for a path
    // with legs, false for no way of either kind. Nothing is allocated for an answer the cache holds
    // or whose legs the transports already made, so the people's walk asks these.
    bool BuildPathFromToFloorsInto(TowerElevatorUserPersonType elevatorUserType, int initialFloorIndex,
                                   int finalFloorIndex, const TowerBuildingBaseRaw* refBuildingToIgnore,
                                   TowerVerticalPathLegs& legs);
    bool BuildPathFromToFloorsOnlyStairsInto(TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex,
                                             int toFloorIndex, TowerVerticalPathLegs& legs);

    // The two searches themselves, without the cache.
    std::optional<TowerVerticalPathLegs> CreatePathFromToFloorWithOnlyStairs(int fromFloorIndex,
                                                                             int toFloorIndex);
    std::optional<TowerVerticalPathLegs> CreatePathFromToFloor(
        TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
        const TowerBuildingBaseRaw* refBuildingToIgnore);

    bool IsFloorReachable(int floorIndex);
    void ResetAllCache();

    // What the cache holds now, for the simulator and for checks.
    std::size_t GetCountOfCachedPaths(int fromFloorIndex, int toFloorIndex,
                                      TowerElevatorUserPersonType elevatorUserType, bool isOnlyStairs,
                                      const TowerBuildingBaseRaw* refBuildingToIgnore) const;
    bool HasFloorReachableArray() const { return cacheReachableState.has_value(); }
    bool HasPathCacheArray() const { return cacheFromFloorIndex.has_value(); }

    int numAbortedMovesLogs = 0;

  private:
    using Transports = std::vector<TowerPathfindingVerticalTransportation>;
    // An answer: no transport to follow, no way (an empty path), or a path with legs.
    enum class Answer { NONE, NO_WAY, LEGS };

    static std::optional<TowerVerticalPathLegs> AsOptional(Answer answer, TowerVerticalPathLegs&& legs);
    Answer GetOrBuildPathFromToFloors(TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex,
                                      int toFloorIndex, const TowerBuildingBaseRaw* refBuildingToIgnore,
                                      TowerVerticalPathLegs& legs);
    Answer GetOrBuildPathOnlyStairs(TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex,
                                    int toFloorIndex, TowerVerticalPathLegs& legs);
    Answer CreateStairsPath(int fromFloorIndex, int toFloorIndex, TowerVerticalPathLegs& legs);
    Answer CreateGeneralPath(TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex,
                             int toFloorIndex, const TowerBuildingBaseRaw* refBuildingToIgnore,
                             TowerVerticalPathLegs& legs);
    // The cached path for the question, or nullptr; valid until the cache changes.
    const TowerVerticalPathLegs* GetCachedPath(int fromFloorIndex, int toFloorIndex,
                                               TowerElevatorUserPersonType elevatorUserType,
                                               bool isOnlyStairs,
                                               const TowerBuildingBaseRaw* refBuildingToIgnore);
    void AddCachedPath(int fromFloorIndex, int toFloorIndex, TowerElevatorUserPersonType elevatorUserType,
                       bool isOnlyStairs, const TowerBuildingBaseRaw* refBuildingToIgnore,
                       const TowerVerticalPathLegs& path);
    bool ShouldPreferStairs(int floorDistance);
    // The first transport, from a random start, that takes a person straight to the destination,
    // with the destination's place among its floors.
    const TowerPathfindingVerticalTransportation* FindDirectTransport(
        const Transports& transports, int toFloorIndex, const TowerBuildingBaseRaw* refBuildingToIgnore,
        int& reachablePlace);
    // Among express elevators (or among all other transports), the one whose nearest floor to the
    // destination is closest to it, provided that floor is closer than the current one, with that
    // floor's place among its floors.
    const TowerPathfindingVerticalTransportation* FindClosestTransport(
        const Transports& transports, int toFloorIndex, int remainingFloors, bool isExpressPass,
        const TowerBuildingBaseRaw* refBuildingToIgnore, int& reachablePlace);
    TowerVerticalPathLegs GiveUpSearch(int fromFloorIndex, int toFloorIndex);
    void RebuildFloorReachableArray();
    int GetFloorArraySize() const;
    TowerRandom& Random();

    TowerModelContext& match;
    // Indexed by start floor; entries are created when a path from that floor is first cached.
    std::optional<std::vector<std::unique_ptr<TowerCacheFromFloor>>> cacheFromFloorIndex;
    std::optional<std::vector<TowerFloorReachableState>> cacheReachableState;
    // Paths being built, kept so that their storage serves the next question.
    TowerVerticalPathLegs generalScratch;
    TowerVerticalPathLegs stairsScratch;
};
