/*
 * Plans how a person gets from one floor to another as a chain of legs, each a ride or climb on
 * one transport. The Build methods look in the path cache first, then search with CreateStairsPath
 * or CreateGeneralPath and store what has legs; the Create methods with an optional result search
 * without touching the path cache. Both searches first ask IsFloorReachable, whose table is filled
 * on first use by spreading out from the ground floor. The path cache and that table last until
 * ResetAllCache, so a change of transports shows in them only after that call. Choices among equal
 * transports are drawn from the match's random source.
 */
#include "model/TowerPathfindingManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerFloorRaw.h"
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

// The number of slots for floors 0 up to the highest unlocked one: a top index of 11 gives 12. It
// sizes both the path cache and the reachability table.
int TowerPathfindingManager::GetFloorArraySize() const {
    // No floor built yet leaves the top index far below zero.
    return std::max(match.UnlockedFloorIndexMax() + 1, 0);
}

// Keeps the three outcomes apart for callers of the optional form: nullopt for NONE, an engaged
// but empty list for NO_WAY, and the legs themselves for LEGS. A caller that tests only
// has_value() would therefore take "no way" for a path.
std::optional<TowerVerticalPathLegs> TowerPathfindingManager::AsOptional(Answer answer,
                                                                         TowerVerticalPathLegs&& legs) {
    switch (answer) {
        case Answer::NONE:
            return std::nullopt;
        case Answer::NO_WAY:
            return TowerVerticalPathLegs{};
        case Answer::LEGS:
            break;
    }
    return std::move(legs);
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::BuildPathFromToFloors(
    TowerElevatorUserPersonType elevatorUserType, int initialFloorIndex, int finalFloorIndex,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    if (initialFloorIndex == finalFloorIndex) {
        throw TowerError("ERROR - vertical pathfinding but same floor!!");
    }
    TowerVerticalPathLegs legs;
    const Answer answer = GetOrBuildPathFromToFloors(elevatorUserType, initialFloorIndex, finalFloorIndex,
                                                     refBuildingToIgnore, legs);
    return AsOptional(answer, std::move(legs));
}

// Same search as BuildPathFromToFloors, but it fills the caller's list and folds NONE and NO_WAY
// into false. On false the list comes back empty, whatever it held before.
bool TowerPathfindingManager::BuildPathFromToFloorsInto(TowerElevatorUserPersonType elevatorUserType,
                                                        int initialFloorIndex, int finalFloorIndex,
                                                        const TowerBuildingBaseRaw* refBuildingToIgnore,
                                                        TowerVerticalPathLegs& legs) {
    if (initialFloorIndex == finalFloorIndex) {
        throw TowerError("ERROR - vertical pathfinding but same floor!!");
    }
    return GetOrBuildPathFromToFloors(elevatorUserType, initialFloorIndex, finalFloorIndex,
                                      refBuildingToIgnore, legs) == Answer::LEGS;
}

std::optional<TowerVerticalPathLegs> TowerPathfindingManager::BuildPathFromToFloorsOnlyStairs(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex) {
    if (fromFloorIndex == toFloorIndex) {
        throw TowerError("ERROR - vertical stairs pathfinding but same floor!!");
    }
    TowerVerticalPathLegs legs;
    const Answer answer = GetOrBuildPathOnlyStairs(elevatorUserType, fromFloorIndex, toFloorIndex, legs);
    return AsOptional(answer, std::move(legs));
}

bool TowerPathfindingManager::BuildPathFromToFloorsOnlyStairsInto(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
    TowerVerticalPathLegs& legs) {
    if (fromFloorIndex == toFloorIndex) {
        throw TowerError("ERROR - vertical stairs pathfinding but same floor!!");
    }
    return GetOrBuildPathOnlyStairs(elevatorUserType, fromFloorIndex, toFloorIndex, legs) == Answer::LEGS;
}

// The person type does not affect the stairs search itself; it is only part of the cache key.
// NO_WAY reaches AddCachedPath with an empty list and is dropped there, so only real paths are
// remembered and a failed search is run again on the next request.
TowerPathfindingManager::Answer TowerPathfindingManager::GetOrBuildPathOnlyStairs(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
    TowerVerticalPathLegs& legs) {
    if (const TowerVerticalPathLegs* cached =
            GetCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, nullptr)) {
        legs.assign(cached->begin(), cached->end());
        return Answer::LEGS;
    }
    const Answer answer = CreateStairsPath(fromFloorIndex, toFloorIndex, legs);
    if (answer != Answer::NONE) {
        AddCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, nullptr, legs);
    }
    return answer;
}

// A random draw decides, with its own threshold for one, two and three floors. Longer distances
// return before the draw, so they take nothing from the random source.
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

// Finds both the general and the stairs-only answer, from the cache or by a new search, and then
// picks one. The preference is drawn first and only decides which answer wins when both have legs.
// The two scratch lists are members, so a search must not call back into this method while it
// runs.
TowerPathfindingManager::Answer TowerPathfindingManager::GetOrBuildPathFromToFloors(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
    const TowerBuildingBaseRaw* refBuildingToIgnore, TowerVerticalPathLegs& legs) {
    const bool isStairsPreferred = ShouldPreferStairs(std::abs(toFloorIndex - fromFloorIndex));
    // Cached answers are read where the cache keeps them: adding the other question's answer below
    // goes to another key, which moves no stored path.
    const TowerVerticalPathLegs* general =
        GetCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, false, refBuildingToIgnore);
    const TowerVerticalPathLegs* stairs =
        GetCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, refBuildingToIgnore);
    Answer generalAnswer = general != nullptr ? Answer::LEGS : Answer::NONE;
    Answer stairsAnswer = stairs != nullptr ? Answer::LEGS : Answer::NONE;
    // The stairs-only path is looked for even when stairs are not preferred.
    if (stairs == nullptr) {
        // The stairs search comes before the general one and both draw from the same random
        // source, so swapping them would change which transports get picked.
        stairsAnswer = CreateStairsPath(fromFloorIndex, toFloorIndex, stairsScratch);
        stairs = &stairsScratch;
        if (stairsAnswer != Answer::NONE) {
            AddCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, true, refBuildingToIgnore,
                          stairsScratch);
        }
    }
    if (general == nullptr) {
        generalAnswer = CreateGeneralPath(elevatorUserType, fromFloorIndex, toFloorIndex, refBuildingToIgnore,
                                          generalScratch);
        general = &generalScratch;
        if (generalAnswer != Answer::NONE) {
            AddCachedPath(fromFloorIndex, toFloorIndex, elevatorUserType, false, refBuildingToIgnore,
                          generalScratch);
        }
    }
    // An empty answer means no way, so a path with legs is taken over it whichever is preferred.
    const Answer preferred = isStairsPreferred ? stairsAnswer : generalAnswer;
    const Answer other = isStairsPreferred ? generalAnswer : stairsAnswer;
    // If the preferred answer is NO_WAY and the other LEGS, the other is taken. If the preferred
    // is NO_WAY and the other NONE, NO_WAY stays, as it says more than NONE. If the preferred is
    // NONE the other is taken whatever it is, so the result is NONE only when both are.
    const bool isPreferredTaken =
        preferred == Answer::LEGS || (other != Answer::LEGS && preferred != Answer::NONE);
    const Answer answer = isPreferredTaken ? preferred : other;
    legs.clear();
    if (answer == Answer::LEGS) {
        // Equal flags mean the stairs answer: either stairs were preferred and taken, or the
        // general path was preferred and passed over. Otherwise the general path was chosen.
        const TowerVerticalPathLegs& chosen = (isPreferredTaken == isStairsPreferred) ? *stairs : *general;
        legs.assign(chosen.begin(), chosen.end());
    }
    return answer;
}

// Null means nothing is remembered: no cache yet, a start floor outside the array, no slot filled
// for that floor, or no path under the key. The pointer leads into the cache, so it must not be
// used after ResetAllCache; callers here copy the legs out before they return.
const TowerVerticalPathLegs* TowerPathfindingManager::GetCachedPath(
    int fromFloorIndex, int toFloorIndex, TowerElevatorUserPersonType elevatorUserType, bool isOnlyStairs,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    if (!cacheFromFloorIndex || fromFloorIndex < 0 ||
        fromFloorIndex >= static_cast<int>(cacheFromFloorIndex->size())) {
        return nullptr;
    }
    const std::unique_ptr<TowerCacheFromFloor>& fromFloor =
        (*cacheFromFloorIndex)[static_cast<std::size_t>(fromFloorIndex)];
    if (!fromFloor) {
        return nullptr;
    }
    return fromFloor->GetCachedPath(TowerCachedPathFromToFloor::BuildCacheKey(
                                        toFloorIndex, elevatorUserType, isOnlyStairs, refBuildingToIgnore),
                                    Random());
}

void TowerPathfindingManager::AddCachedPath(int fromFloorIndex, int toFloorIndex,
                                            TowerElevatorUserPersonType elevatorUserType, bool isOnlyStairs,
                                            const TowerBuildingBaseRaw* refBuildingToIgnore,
                                            const TowerVerticalPathLegs& path) {
    if (path.empty()) {
        return;  // never usable: it would only take room
    }
    if (!cacheFromFloorIndex) {
        // The array is made on the first path worth storing and the slot for a start floor on that
        // floor's first path, so an unused cache costs nothing after a reset.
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
    fromFloor->AddCachedPathIfNew(toFloorIndex, elevatorUserType, isOnlyStairs, refBuildingToIgnore, path);
}

// Only looks: unlike AddCachedPath it creates neither the array nor a floor's slot, and whatever
// is absent counts as 0.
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

// Always a new search, neither read from nor written to the path cache. There is no same-floor
// check either: for a reachable floor asked against itself the loop takes no step and the result
// is an engaged, empty list.
std::optional<TowerVerticalPathLegs> TowerPathfindingManager::CreatePathFromToFloorWithOnlyStairs(
    int fromFloorIndex, int toFloorIndex) {
    TowerVerticalPathLegs legs;
    const Answer answer = CreateStairsPath(fromFloorIndex, toFloorIndex, legs);
    return AsOptional(answer, std::move(legs));
}

// The general search alone, without the stairs preference and without the path cache. Building the
// reachability table is the one lasting effect it can have on this manager.
std::optional<TowerVerticalPathLegs> TowerPathfindingManager::CreatePathFromToFloor(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
    const TowerBuildingBaseRaw* refBuildingToIgnore) {
    TowerVerticalPathLegs legs;
    const Answer answer =
        CreateGeneralPath(elevatorUserType, fromFloorIndex, toFloorIndex, refBuildingToIgnore, legs);
    return AsOptional(answer, std::move(legs));
}

// Climbs one floor per leg, picking a random flight of stairs on each floor. From 2 to 4 gives the
// legs 2 to 3 and 3 to 4. A path cut short at MAX_STAIRS_ONLY_LEGS is still LEGS, so a caller must
// not assume that the last leg ends at toFloorIndex.
TowerPathfindingManager::Answer TowerPathfindingManager::CreateStairsPath(int fromFloorIndex,
                                                                          int toFloorIndex,
                                                                          TowerVerticalPathLegs& legs) {
    legs.clear();
    if (fromFloorIndex < 0 || toFloorIndex < 0 ||
        toFloorIndex - fromFloorIndex >
            TowerConstants::PATHFINDING_MAX_FLOOR_DISTANCE_TO_CONSIDER_PURE_STAIRS) {
        return Answer::NONE;
    }
    if (!IsFloorReachable(fromFloorIndex) || !IsFloorReachable(toFloorIndex)) {
        return Answer::NO_WAY;
    }
    TowerRandom& random = Random();
    const bool isUp = toFloorIndex > fromFloorIndex;
    int current = fromFloorIndex;
    // A long trip stops after a few floors; the person plans the rest from there.
    while (current != toFloorIndex && legs.size() < MAX_STAIRS_ONLY_LEGS) {
        // Read before the stairs places below: this call serves a pending transport rebuild, and
        // those places are indexes into this very list. A non-null list also proves that the floor
        // is built, so GetFloor cannot return null on the next step.
        const Transports* listed = match.GetAllFloorTransportations(current);
        if (listed == nullptr) {
            legs.clear();
            return Answer::NO_WAY;
        }
        const Transports& transports = *listed;
        const TowerFloorRaw* floor = match.GetFloor(current);
        const int start = random.Range(0, static_cast<int>(transports.size()));
        // Going up: stairs that start here; going down: stairs that come up from the floor below. They
        // are counted in the list's order from the random start, wrapping round.
        const std::vector<std::size_t>& rightWay = floor->GetStairsPlaces(isUp);
        // A floor without stairs in the wanted direction ends the search, and the legs gathered so
        // far are thrown away rather than returned as half a path.
        if (rightWay.empty()) {
            legs.clear();
            return Answer::NONE;
        }
        // The binary search needs the places in ascending order. With places 1, 4, 6 and start 5
        // it gives 2; a pick of 1 then makes (2 + 1) % 3 = 0, which is place 1. A start beyond the
        // last place gives 3 and wraps to 0 in the same way.
        const auto firstFromStart = static_cast<std::size_t>(
            std::lower_bound(rightWay.begin(), rightWay.end(), static_cast<std::size_t>(start)) -
            rightWay.begin());
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(rightWay.size())));
        const TowerPathfindingVerticalTransportation& chosen =
            transports[rightWay[(firstFromStart + pick) % rightWay.size()]];
        const int next = current + (isUp ? 1 : -1);
        // If the stairs list the next floor as reachable, the leg they already hold for it is
        // used. Otherwise, with a place below zero, the leg is put together here from the entrance
        // tile on this floor.
        const int place = chosen.FindReachableFloorPlace(next);
        legs.push_back(place >= 0
                           ? chosen.LegTo(static_cast<std::size_t>(place))
                           : Step::BuildMoveAndTakeVerticalTransportation(
                                 current, chosen.GetEntranceTilePos(current), *chosen.refBuildingRaw, next));
        current = next;
    }
    return legs.empty() ? Answer::NO_WAY : Answer::LEGS;
}

// Goes greedily from floor to floor. Each round first looks for a transport that stops at the
// destination, then for the one that ends nearest to it, express elevators before the others when
// they are allowed. Every hop must end strictly closer than the floor it leaves, so the search
// cannot go round in circles, but it does not go back to try another branch either.
TowerPathfindingManager::Answer TowerPathfindingManager::CreateGeneralPath(
    TowerElevatorUserPersonType elevatorUserType, int fromFloorIndex, int toFloorIndex,
    const TowerBuildingBaseRaw* refBuildingToIgnore, TowerVerticalPathLegs& legs) {
    legs.clear();
    if (fromFloorIndex < 0 || toFloorIndex < 0) {
        return Answer::NONE;
    }
    if (!IsFloorReachable(fromFloorIndex) || !IsFloorReachable(toFloorIndex)) {
        return Answer::NO_WAY;
    }
    const bool mayTakeExpress = elevatorUserType == TowerElevatorUserPersonType::REGULAR_PERSON;
    int current = fromFloorIndex;
    for (int attempt = 1;; ++attempt) {
        const Transports* transports = match.GetAllFloorTransportations(current);
        if (transports == nullptr) {
            legs.clear();
            return Answer::NONE;
        }
        // Set by the Find methods only when they return a transport, so it may be used only after
        // checking the returned pointer.
        int place = -1;
        if (const auto* direct = FindDirectTransport(*transports, toFloorIndex, refBuildingToIgnore, place)) {
            legs.push_back(direct->LegTo(static_cast<std::size_t>(place)));
            return Answer::LEGS;
        }
        const int remaining = std::abs(toFloorIndex - current);
        const TowerPathfindingVerticalTransportation* chosen = nullptr;
        bool isExpressChosen = false;
        if (mayTakeExpress &&
            remaining >= TowerConstants::PATHFINDING_MIN_FLOORS_TO_CONSIDER_EXPRESS_ELEVATOR) {
            chosen =
                FindClosestTransport(*transports, toFloorIndex, remaining, true, refBuildingToIgnore, place);
            isExpressChosen = chosen != nullptr;
        }
        // Reached also when the express pass ran and found nothing nearer, so a long trip falls
        // back to ordinary transports and stairs.
        if (chosen == nullptr) {
            chosen =
                FindClosestTransport(*transports, toFloorIndex, remaining, false, refBuildingToIgnore, place);
        }
        if (chosen != nullptr) {
            const int reached = chosen->reachableFloorIndexes[static_cast<std::size_t>(place)];
            // The nearest search skips the same ignored building and closed queues as
            // FindDirectTransport, so a ride that ends exactly here should have been returned
            // above. Getting this far means that the two searches disagree.
            if (reached == toFloorIndex) {
                throw TowerError(isExpressChosen
                                     ? "Pathfinding: achou andar exato? era pra ter achado no loop "
                                       "anterior (A)"
                                     : "Pathfinding: achou andar exato? era pra ter achado no loop "
                                       "anterior (B)");
            }
            legs.push_back(chosen->LegTo(static_cast<std::size_t>(place)));
            current = reached;
        }
        // With nothing chosen the floor stays the same and the loop comes round again until the
        // attempts run out. The check follows the hop, so a leg added in the last round is
        // discarded with the rest.
        if (attempt > MAX_SEARCH_ATTEMPTS) {
            legs = GiveUpSearch(fromFloorIndex, toFloorIndex);
            return Answer::NO_WAY;
        }
    }
}

// Starts at a random place and wraps round, so people on one floor spread over equal transports.
// With 4 transports and start 3 the order is 3, 0, 1, 2. An empty list skips the loop, and so the
// modulo by zero. Express elevators are accepted here for any person type, because
// CreateGeneralPath limits them only in the nearest search.
const TowerPathfindingVerticalTransportation* TowerPathfindingManager::FindDirectTransport(
    const Transports& transports, int toFloorIndex, const TowerBuildingBaseRaw* refBuildingToIgnore,
    int& reachablePlace) {
    const auto count = static_cast<int>(transports.size());
    const int start = Random().Range(0, count);
    for (int i = 0; i < count; ++i) {
        const auto& t = transports[static_cast<std::size_t>((start + i) % count)];
        if (t.refBuildingRaw == refBuildingToIgnore) {
            continue;
        }
        const int place = t.FindReachableFloorPlace(toFloorIndex);
        if (place < 0) {
            continue;
        }
        // Only elevator stops have to accept another person in their queue; other transports are
        // taken as soon as they reach the floor.
        if (!t.isElevatorStop || t.refBuildingRaw->CanCharacterJoinQueue()) {
            reachablePlace = place;
            return &t;
        }
    }
    return nullptr;
}

// One pass looks at express elevators only or at everything but them, as isExpressPass says.
// Returns null, with reachablePlace untouched, when no usable transport of that kind gets nearer
// to the destination.
const TowerPathfindingVerticalTransportation* TowerPathfindingManager::FindClosestTransport(
    const Transports& transports, int toFloorIndex, int remainingFloors, bool isExpressPass,
    const TowerBuildingBaseRaw* refBuildingToIgnore, int& reachablePlace) {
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
        if (t.isElevatorStop && !t.refBuildingRaw->CanCharacterJoinQueue()) {
            continue;
        }
        const int place = t.GetNearestFloorPlaceTo(toFloorIndex);
        const int distance =
            std::abs(t.reachableFloorIndexes[static_cast<std::size_t>(place)] - toFloorIndex);
        // Strictly less, so among equals the first one after the random start wins. With 10 floors
        // remaining, a transport ending 10 away is refused, one ending 4 away is taken, and a
        // second one ending 4 away does not replace it.
        if (distance < bestDistance) {
            best = &t;
            bestDistance = distance;
            reachablePlace = place;
        }
    }
    return best;
}

// Gives back no legs and logs only one failure in every ABORTED_MOVE_LOG_PERIOD, since failed
// searches are not cached and can repeat often. The counter runs on over all searches of this
// manager.
TowerVerticalPathLegs TowerPathfindingManager::GiveUpSearch(int fromFloorIndex, int toFloorIndex) {
    if (numAbortedMovesLogs++ % ABORTED_MOVE_LOG_PERIOD == ABORTED_MOVE_LOG_AT) {
        match.log.Log("Char: Aborted vert move, couldnt reach: fromFloor[" + std::to_string(fromFloorIndex) +
                      "]  finalDestFloor[" + std::to_string(toFloorIndex) + "]");
    }
    return {};
}

// Builds the table on the first question after a reset. A floor outside it, such as one unlocked
// since it was built, counts as not reachable until the next reset.
bool TowerPathfindingManager::IsFloorReachable(int floorIndex) {
    if (!cacheReachableState) {
        RebuildFloorReachableArray();
    }
    return floorIndex >= 0 && floorIndex < static_cast<int>(cacheReachableState->size()) &&
           (*cacheReachableState)[static_cast<std::size_t>(floorIndex)] ==
               TowerFloorReachableState::REACHABLE;
}

// Marks the ground floor and then, sweep by sweep, every floor that a marked floor's transports
// lead to, until a sweep adds nothing. Queues and ignored buildings play no part, so a reachable
// floor may still get no path from CreateGeneralPath. If the ground floor lies outside the array,
// no floor is marked.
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
        // Floors are visited in rising order. If ground floor 3 leads to 1 and 5, floor 5 is
        // followed up in the same sweep while floor 1 waits for the next, which is why the sweeps
        // repeat. Once all floors are marked the sweep stops early.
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

// Both go together because both are derived from the transport lists and sized by the unlocked
// floors; each is built again at its next use. Cached legs refer to transport buildings, so this
// has to run before a path is asked for once such a building has been freed.
void TowerPathfindingManager::ResetAllCache() {
    cacheFromFloorIndex.reset();
    cacheReachableState.reset();
}
