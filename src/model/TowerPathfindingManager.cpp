#include "model/TowerPathfindingManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerModelContext.h"
#include "model/TowerPathfindingVerticalTransportation.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerDevelopmentChecks.h"
#include "platform/TowerRandom.h"

using Step = TowerCharacterMovementStepDataShared;

TowerPathfindingManager::TowerPathfindingManager(TowerModelContext& currentMatch) : match(currentMatch) {}

TowerRandom& TowerPathfindingManager::Random() {
    return match.random;
}

int TowerPathfindingManager::GetFloorArraySize() const {
    // No floor built yet leaves the top index far below zero.
    return std::max(match.UnlockedFloorIndexMax() + 1, 0);
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::BuildPathFromToFloors(
    TowerElevatorUserPersonType elevatorUserType, int initialFloorIndex, int finalFloorIndex,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    if (initialFloorIndex == finalFloorIndex) {
        throw TowerError("ERROR - vertical pathfinding but same floor!!");
    }
    return GetOrBuildPathFromToFloors(elevatorUserType, initialFloorIndex, finalFloorIndex,
                                      refBuildingToIgnore);
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::BuildPathFromToFloorsOnlyStairs(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex) {
    if (fromFloorIndex == toFloorIndex) {
        throw TowerError("ERROR - vertical stairs pathfinding but same floor!!");
    }
    if (auto cached = GetCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, nullptr)) {
        return cached;
    }
    std::optional<TowerVerticalPathLegs> path =
        CreatePathFromToFloorWithOnlyStairs(fromFloorIndex, toFloorIndex);
    if (path) {
        AddCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, nullptr, path);
    }
    return path;
}

bool TowerPathfindingManager::ShouldPreferStairs(int floorDistance) {
    int below = 0;
    switch (floorDistance) {
        case 1:
            below = PREFER_STAIRS_BELOW_ONE_FLOOR;
            break;
        case 2:
            below = PREFER_STAIRS_BELOW_TWO_FLOORS;
            break;
        case 3:
            below = PREFER_STAIRS_BELOW_THREE_FLOORS;
            break;
        default:
            return false;
    }
    return Random().Range(0, PREFER_STAIRS_DRAW_RANGE) < below;
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::GetOrBuildPathFromToFloors(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    const bool isStairsPreferred = ShouldPreferStairs(std::abs(toFloorIndex - fromFloorIndex));
    std::optional<TowerVerticalPathLegs> general =
        GetCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, false, refBuildingToIgnore);
    std::optional<TowerVerticalPathLegs> stairs =
        GetCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, refBuildingToIgnore);
    // The stairs-only path is looked for even when stairs are not preferred.
    if (!stairs) {
        stairs = CreatePathFromToFloorWithOnlyStairs(fromFloorIndex, toFloorIndex);
        if (stairs) {
            AddCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, refBuildingToIgnore, stairs);
        }
    }
    if (!general) {
        general = CreatePathFromToFloor(elevatorUserType, fromFloorIndex, toFloorIndex, refBuildingToIgnore);
        if (general) {
            AddCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, false, refBuildingToIgnore,
                          general);
        }
    }
    // An empty answer means no way, so a path with legs is taken over it whichever is preferred.
    std::optional<TowerVerticalPathLegs>& preferred = isStairsPreferred ? stairs : general;
    std::optional<TowerVerticalPathLegs>& other = isStairsPreferred ? general : stairs;
    const auto hasLegs = [](const std::optional<TowerVerticalPathLegs>& p) { return p && !p->empty(); };
    if (hasLegs(preferred) || (!hasLegs(other) && preferred)) {
        return std::move(preferred);
    }
    return std::move(other);
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::GetCachedPath(
    int fromFloorIndex, int toFloorIndex, TowerElevatorUserPersonType elevatorUserType, bool isOnlyStairs,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    if (!cacheFromFloorIndex || fromFloorIndex < 0 ||
        fromFloorIndex >= static_cast<int>(cacheFromFloorIndex->size())) {
        return std::nullopt;
    }
    const std::unique_ptr<TowerCacheFromFloor>& fromFloor =
        (*cacheFromFloorIndex)[static_cast<std::size_t>(fromFloorIndex)];
    if (!fromFloor) {
        return std::nullopt;
    }
    return fromFloor->GetCachedPath(TowerCachedPathFromToFloor::BuildCacheKey(
                                        toFloorIndex, elevatorUserType, isOnlyStairs, refBuildingToIgnore),
                                    Random());
}

void TowerPathfindingManager::AddCachedPath(int fromFloorIndex, int toFloorIndex,
                                            TowerElevatorUserPersonType elevatorUserType, bool isOnlyStairs,
                                            const TowerBuildingBaseRaw* refBuildingToIgnore,
                                            const std::optional<TowerVerticalPathLegs>& path) {
    if (!path) {
        throw TowerError("AddCachedPath - Cacheing null path??");
    }
    if (path->empty()) {
        return;  // never usable: it would only take room
    }
    if (!cacheFromFloorIndex) {
        cacheFromFloorIndex.emplace(static_cast<std::size_t>(GetFloorArraySize()));
    }
    // The array keeps the size it had at the last reset; a floor built since then is not cached.
    if (fromFloorIndex < 0 || fromFloorIndex >= static_cast<int>(cacheFromFloorIndex->size())) {
        return;
    }
    std::unique_ptr<TowerCacheFromFloor>& fromFloor =
        (*cacheFromFloorIndex)[static_cast<std::size_t>(fromFloorIndex)];
    if (!fromFloor) {
        fromFloor = std::make_unique<TowerCacheFromFloor>();
    }
    fromFloor->AddCachedPath(
        TowerCachedPathFromToFloor(toFloorIndex, elevatorUserType, isOnlyStairs, refBuildingToIgnore, path));
}

std::size_t TowerPathfindingManager::GetCountOfCachedPaths(
    int fromFloorIndex, int toFloorIndex, TowerElevatorUserPersonType elevatorUserType, bool isOnlyStairs,
    const TowerBuildingBaseRaw* refBuildingToIgnore) const {
    if (!cacheFromFloorIndex || fromFloorIndex < 0 ||
        fromFloorIndex >= static_cast<int>(cacheFromFloorIndex->size())) {
        return 0;
    }
    const auto& fromFloor = (*cacheFromFloorIndex)[static_cast<std::size_t>(fromFloorIndex)];
    return fromFloor ? fromFloor->GetCountOfCachedPaths(TowerCachedPathFromToFloor::BuildCacheKey(
                           toFloorIndex, elevatorUserType, isOnlyStairs, refBuildingToIgnore))
                     : 0;
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::CreatePathFromToFloorWithOnlyStairs(
    int fromFloorIndex, int toFloorIndex) {
    if (fromFloorIndex < 0 || toFloorIndex < 0 ||
        toFloorIndex - fromFloorIndex >
            TowerConstants::PATHFINDING_MAX_FLOOR_DISTANCE_TO_CONSIDER_PURE_STAIRS) {
        return std::nullopt;
    }
    if (!IsFloorReachable(fromFloorIndex) || !IsFloorReachable(toFloorIndex)) {
        return TowerVerticalPathLegs{};
    }
    TowerRandom& random = Random();
    const bool isUp = toFloorIndex > fromFloorIndex;
    TowerVerticalPathLegs path;
    std::vector<const TowerPathfindingVerticalTransportation*> rightWay;
    int current = fromFloorIndex;
    // A long trip stops after a few floors; the person plans the rest from there.
    while (current != toFloorIndex && path.size() < MAX_STAIRS_ONLY_LEGS) {
        const Transports* transports = match.GetAllFloorTransportations(current);
        if (transports == nullptr) {
            return TowerVerticalPathLegs{};
        }
        rightWay.clear();
        const auto count = static_cast<int>(transports->size());
        const int start = random.Range(0, count);
        for (int i = 0; i < count; ++i) {
            const auto& t = (*transports)[static_cast<std::size_t>((start + i) % count)];
            // Going up: stairs that start here; going down: stairs that come up from the floor below.
            if (!t.IsElevator() && (t.baseFloorIndex == current) == isUp) {
                rightWay.push_back(&t);
            }
        }
        if (rightWay.empty()) {
            return std::nullopt;
        }
        const TowerPathfindingVerticalTransportation& chosen =
            *rightWay[static_cast<std::size_t>(random.Range(0, static_cast<int>(rightWay.size())))];
        const int next = current + (isUp ? 1 : -1);
        path.push_back(Step::BuildMoveAndTakeVerticalTransportation(
            current, chosen.GetEntranceTilePos(current), *chosen.refBuildingRaw, next));
        current = next;
    }
    return path;
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::CreatePathFromToFloor(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    if (fromFloorIndex < 0 || toFloorIndex < 0) {
        return std::nullopt;
    }
    if (!IsFloorReachable(fromFloorIndex) || !IsFloorReachable(toFloorIndex)) {
        return TowerVerticalPathLegs{};
    }
    const bool mayTakeExpress = elevatorUserType == TowerElevatorUserPersonType::REGULAR_PERSON;
    TowerVerticalPathLegs path;
    int current = fromFloorIndex;
    for (int attempt = 1;; ++attempt) {
        const Transports* transports = match.GetAllFloorTransportations(current);
        if (transports == nullptr) {
            return std::nullopt;
        }
        if (const auto* direct = FindDirectTransport(*transports, toFloorIndex, refBuildingToIgnore)) {
            path.push_back(Step::BuildMoveAndTakeVerticalTransportation(
                current, direct->GetEntranceTilePos(current), *direct->refBuildingRaw, toFloorIndex));
            return path;
        }
        const int remaining = std::abs(toFloorIndex - current);
        const TowerPathfindingVerticalTransportation* chosen = nullptr;
        bool isExpressChosen = false;
        if (mayTakeExpress &&
            remaining >= TowerConstants::PATHFINDING_MIN_FLOORS_TO_CONSIDER_EXPRESS_ELEVATOR) {
            chosen = FindClosestTransport(*transports, toFloorIndex, remaining, true, refBuildingToIgnore);
            isExpressChosen = chosen != nullptr;
        }
        if (chosen == nullptr) {
            chosen = FindClosestTransport(*transports, toFloorIndex, remaining, false, refBuildingToIgnore);
        }
        if (chosen != nullptr) {
            const int reached = chosen->GetNearestFloorTo(toFloorIndex);
            if (reached == toFloorIndex) {
                throw TowerError(isExpressChosen
                                     ? "Pathfinding: achou andar exato? era pra ter achado no loop "
                                       "anterior (A)"
                                     : "Pathfinding: achou andar exato? era pra ter achado no loop "
                                       "anterior (B)");
            }
            path.push_back(Step::BuildMoveAndTakeVerticalTransportation(
                current, chosen->GetEntranceTilePos(current), *chosen->refBuildingRaw, reached));
            current = reached;
        }
        if (attempt > MAX_SEARCH_ATTEMPTS) {
            return GiveUpSearch(fromFloorIndex, toFloorIndex);
        }
    }
}

const TowerPathfindingVerticalTransportation* TowerPathfindingManager::FindDirectTransport(
    const Transports& transports, int toFloorIndex, const TowerBuildingBaseRaw* refBuildingToIgnore) {
    const auto count = static_cast<int>(transports.size());
    const int start = Random().Range(0, count);
    for (int i = 0; i < count; ++i) {
        const auto& t = transports[static_cast<std::size_t>((start + i) % count)];
        if (t.refBuildingRaw == refBuildingToIgnore || !t.ReachesFloor(toFloorIndex)) {
            continue;
        }
        if (!t.IsElevator() || t.refBuildingRaw->CanCharacterJoinQueue()) {
            return &t;
        }
    }
    return nullptr;
}

const TowerPathfindingVerticalTransportation* TowerPathfindingManager::FindClosestTransport(
    const Transports& transports, int toFloorIndex, int remainingFloors, bool isExpressPass,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    const auto count = static_cast<int>(transports.size());
    const int start = Random().Range(0, count);
    const TowerPathfindingVerticalTransportation* best = nullptr;
    // Only a transport that ends closer to the destination than this floor is progress.
    int bestDistance = remainingFloors;
    for (int i = 0; i < count; ++i) {
        const auto& t = transports[static_cast<std::size_t>((start + i) % count)];
        const bool isExpress = t.verticalType == TowerVerticalTransportationType::VERT_EXPRESS_ELEVATOR;
        // A shaft whose car serves no floor lists none: there is nowhere to ride to.
        if (isExpress != isExpressPass || t.refBuildingRaw == refBuildingToIgnore ||
            t.reachableFloorIndexes.empty()) {
            continue;
        }
        if (t.IsElevator() && !t.refBuildingRaw->CanCharacterJoinQueue()) {
            continue;
        }
        const int distance = std::abs(t.GetNearestFloorTo(toFloorIndex) - toFloorIndex);
        if (distance < bestDistance) {
            best = &t;
            bestDistance = distance;
        }
    }
    return best;
}

TowerVerticalPathLegs TowerPathfindingManager::GiveUpSearch(int fromFloorIndex, int toFloorIndex) {
    if (numAbortedMovesLogs++ % ABORTED_MOVE_LOG_PERIOD == ABORTED_MOVE_LOG_AT) {
        match.log.Log("Char: Aborted vert move, couldnt reach: fromFloor[" + std::to_string(fromFloorIndex) +
                      "]  finalDestFloor[" + std::to_string(toFloorIndex) + "]");
    }
    return {};
}

bool TowerPathfindingManager::IsFloorReachable(int floorIndex) {
    if (!cacheReachableState) {
        RebuildFloorReachableArray();
    }
    return floorIndex >= 0 && floorIndex < static_cast<int>(cacheReachableState->size()) &&
           (*cacheReachableState)[static_cast<std::size_t>(floorIndex)] ==
               TowerFloorReachableState::REACHABLE;
}

void TowerPathfindingManager::RebuildFloorReachableArray() {
    TowerLogDevelopment(match.log, "PathfindingManager RebuildFloorReachableArray called");
    const int size = GetFloorArraySize();
    std::vector<TowerFloorReachableState> states(static_cast<std::size_t>(size),
                                                 TowerFloorReachableState::UNINITIALIZED);
    int reachableCount = 0;
    const int ground = match.GroundFloorIndex();
    if (ground >= 0 && ground < size) {
        states[static_cast<std::size_t>(ground)] = TowerFloorReachableState::REACHABLE;
        reachableCount = 1;
    }
    for (bool hasChanged = reachableCount > 0; hasChanged;) {
        hasChanged = false;
        for (int f = 0; f < size && reachableCount < size; ++f) {
            const Transports* transports =
                states[static_cast<std::size_t>(f)] == TowerFloorReachableState::REACHABLE
                    ? match.GetAllFloorTransportations(f)
                    : nullptr;
            if (transports == nullptr) {
                continue;
            }
            for (const auto& t : *transports) {
                for (const int reached : t.reachableFloorIndexes) {
                    if (reached < 0 || reached >= size ||
                        states[static_cast<std::size_t>(reached)] == TowerFloorReachableState::REACHABLE) {
                        continue;
                    }
                    states[static_cast<std::size_t>(reached)] = TowerFloorReachableState::REACHABLE;
                    ++reachableCount;
                    hasChanged = true;
                }
            }
        }
    }
    cacheReachableState = std::move(states);
}

void TowerPathfindingManager::ResetAllCache() {
    cacheFromFloorIndex.reset();
    cacheReachableState.reset();
}
