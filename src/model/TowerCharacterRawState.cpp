// A person's visit: entering, choosing objectives and their buildings, finishing or giving them up,
// and leaving.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDevelopmentChecks.h"
#include "platform/TowerRandom.h"

namespace {

using O = TowerCharacterObjectiveType;

// Sizes the weights array, which is indexed by the numeric value of the objective. A new objective
// needs a larger count, or its weight would be written past the end.
constexpr std::size_t OBJECTIVE_COUNT = 9;
constexpr int MAX_PARKING_ATTEMPTS = 10;
constexpr int PARKING_ATTEMPT_EVERY_SECONDS = 12;
constexpr std::size_t MAX_FREE_PARKING_SPOTS_TO_CHOOSE_FROM = 5;
constexpr int ENTERING_FINISHED_NEAR_TARGET_TILES = 3;
// The draw passes for values of 200 or less out of a range of 1,000, so about one check in five
// ends the entering early.
constexpr int ENTERING_FINISHED_DRAW_RANGE = 1'000;
constexpr int ENTERING_FINISHED_DRAW_AT_MOST = 200;
constexpr int EXITING_MAX_WALK_SECONDS = 40;
// The comparison is strict, so a walker has to reach tile -5 or lower to count as gone.
constexpr int EXIT_TILE_BELOW = -4;
constexpr int FIND_BUILDING_EVERY_SECONDS = 10;
constexpr int FIND_BUILDING_EVERY_SECONDS_CATCHING_UP = 100;
constexpr int FINISH_CHECK_NOT_BEFORE_SECONDS = 30;
constexpr int HOTEL_WAKEUP_LATEST_HOUR = 11;
constexpr int WORK_SEARCH_FLOOR_RANGE = 10;
constexpr int HAPPY_HOUR_SEARCH_FLOOR_RANGE = 10;
constexpr int HAPPY_HOUR_WIDE_SEARCH_DRAW_RANGE = 1'000;
constexpr int HAPPY_HOUR_WIDE_SEARCH_DRAW_FROM = 500;
constexpr int SEARCH_WIDENING_FIRST_RANGE = 2;
constexpr int SEARCH_WIDENING_BEYOND_TOP_FLOORS = 10;
constexpr int PARKING_FULL_RATING_DISTANCE_TILES = 20;
constexpr float PARKING_RATING_DISTANCE_DIVISOR = 260.0f;
constexpr float PARKING_RATING_MIN = 0.4f;

// Relative weights for the draw in TickStateInsideTowerDecideNextGoal; only their ratio to the sum
// matters. Entering and exiting weigh 0, which keeps them out of the draw, as they are set
// directly by the major states.
int BaseWeightOf(O objective, int hour) {
    switch (objective) {
        case O::WORK_TWO_HOURS:
            return 900;
        case O::COFFEE_BREAK:
            return 100;
        case O::LUNCH_OR_DINNER:
            return 200;
        case O::SHOPPING:
            return 100;
        case O::HAPPY_HOUR_BAR:
            return hour < 16 ? 100 : 200;
        case O::HOTEL_SLEEP:
            // The night runs over midnight, from 23:00 to 4:59, hence the "or" between the two
            // comparisons.
            return hour > 22 || hour < 5 ? 700 : 100;
        case O::THEATRE:
            return 100;
        case O::ENTER_TOWER:
        case O::EXIT_TOWER:
            return 0;
    }
    return 0;
}

bool IsTransportInner(TowerBuildingInnerMechanicsType inner) {
    return inner == TowerBuildingInnerMechanicsType::INNER_ELEVATOR ||
           inner == TowerBuildingInnerMechanicsType::INNER_STAIRS;
}

}  // namespace

// Limits before the personal modifier is applied. The switch has no default, and a value outside
// the enumeration ends in the exception instead of an invented limit.
float TowerCharacterRaw::GetBaseMaxTimeForGoalInRealSeconds(TowerCharacterObjectiveType type) {
    switch (type) {
        case O::ENTER_TOWER:
            return 9'999.0f;
        case O::EXIT_TOWER:
            return 300.0f;
        case O::WORK_TWO_HOURS:
            return 300.0f;
        case O::COFFEE_BREAK:
            return 200.0f;
        case O::LUNCH_OR_DINNER:
            return 200.0f;
        case O::SHOPPING:
            return 200.0f;
        case O::HAPPY_HOUR_BAR:
            return 300.0f;
        case O::HOTEL_SLEEP:
            return 800.0f;
        case O::THEATRE:
            return 450.0f;
    }
    throw TowerError("GetBaseMaxTimeForGoal - Unimplemented type: " + std::to_string(static_cast<int>(type)));
}

// Scales an objective's weight by how well the hour suits it. The 0 for closed buildings removes
// the objective from the draw altogether, while 0.5 halves its weight.
float TowerCharacterRaw::GetCompatibilityFactor(TowerTimeCompatibilityWithGoal compatibility) {
    switch (compatibility) {
        case TowerTimeCompatibilityWithGoal::BEST_TIME:
            return 1.0f;
        case TowerTimeCompatibilityWithGoal::ACCEPTABLE_TIME:
            return 0.5f;
        case TowerTimeCompatibilityWithGoal::BUILDING_CLOSED:
            return 0.0f;
    }
    throw TowerError("Unreachable code");
}

// The modifier stretches or shortens the limit per person: with 1.2, a coffee break of 200 seconds
// becomes 240.
float TowerCharacterRaw::GetMaxTimeForGoalInRealSeconds(TowerCharacterObjectiveType type) const {
    return GetBaseMaxTimeForGoalInRealSeconds(type) * goalMaxTimeCharModifier;
}

// The state is read once per call, so when a handler changes it, the handler of the new state
// first runs on the next call.
void TowerCharacterRaw::TickCharacterState() {
    switch (currentMajorState) {
        case TowerCharacterStateType::NOT_ENTERED_YET:
            TickStateNotEnteredYet();
            break;
        case TowerCharacterStateType::ENTERING_TOWER:
            TickStateEnteringTower();
            break;
        case TowerCharacterStateType::INSIDE_TOWER:
            TickStateInsideTower();
            break;
        case TowerCharacterStateType::EXITING_TOWER:
            TickStateExitingTower();
            break;
        case TowerCharacterStateType::EXITED_TOWER:
            TickStateExitedTower();
            break;
    }
}

int TowerCharacterRaw::Now() const {
    return match.SimulationInfo().totalSecondsPlayed;
}

// Lasts a single tick. The entry time set here is the base from which the length of the stay is
// later counted.
void TowerCharacterRaw::TickStateNotEnteredYet() {
    currentMajorState = TowerCharacterStateType::ENTERING_TOWER;
    enteredTowerAtTime = Now();
    currentPos = TowerCoordsFloorTile{match.GroundFloorIndex(), CHAR_SPAWN_TILE_POS};
}

// Works in stages over several ticks: set the entering objective, pick a destination according to
// the way of arrival, build the path, then walk until close enough or lucky in the draw. Each
// stage returns early, so the order of the checks decides which one runs.
void TowerCharacterRaw::TickStateEnteringTower() {
    TowerCharacterTarget& target = currentGoalTarget;
    if (!target.isInitialized) {
        SetCurrentGoalByType(O::ENTER_TOWER);
    }
    // Comes before the arrival check, because a destination just set has no path yet and the
    // person must not count as arrived on it.
    if (target.isPendingRebuildMovements) {
        ExecutePathfindingRebuildMovementsNow();
        return;
    }
    if (target.isFinalTargetSet) {
        // Tile 0 and below never count as entered, even next to the destination. Beyond that, a
        // distance of 0, 1 or 2 tiles is enough, and the random draw is made only when the person
        // is farther away.
        if (currentPos.tileIndex > 0 &&
            (std::abs(currentPos.tileIndex - target.finalTargetCoords.tileIndex) <
                 ENTERING_FINISHED_NEAR_TARGET_TILES ||
             match.random.Range(0, ENTERING_FINISHED_DRAW_RANGE) <= ENTERING_FINISHED_DRAW_AT_MOST)) {
            currentMajorState = TowerCharacterStateType::INSIDE_TOWER;
            // With the entering objective gone, the next tick inside the tower finds no target and
            // goes on to choose a real one.
            ResetCurrentGoalTarget();
        }
        return;
    }
    switch (sourceType) {
        case TowerPeopleSourceType::FOOT:
            // A passenger is placed at the given position once. Clearing the position stops later
            // ticks from moving them back there, while arrivedByCar stays set so that failed ways
            // in keep being counted.
            if (fakeEnterByCarPosition != TowerCoordsFloorTile::NULL_COORDS) {
                currentPos = fakeEnterByCarPosition;
                moveState = TowerCharacterMoveState::IDLE;
                fakeEnterByCarPosition = TowerCoordsFloorTile::NULL_COORDS;
                arrivedByCar = true;
            }
            // Giving up has already reset the target and switched to leaving, so a new destination
            // must not be set afterwards.
            if (arrivedByCar && GiveUpEnteringFromTheCarIfItKeepsFailing()) {
                break;
            }
            // Building id 0 makes this a plain place to walk to, with no building to enter at the
            // end.
            target.SetFinalTargetPos(match.GetRandomInitialDestForChar(), 0);
            break;
        case TowerPeopleSourceType::CAR:
            // A driver already parked whose way in failed looks for another destination, not another spot.
            if (allocatedParkingSpotId != 0) {
                if (!GiveUpEnteringFromTheCarIfItKeepsFailing()) {
                    target.SetFinalTargetPos(match.GetRandomInitialDestForChar(), 0);
                }
            } else {
                EnterTowerNowByCar();
            }
            break;
        case TowerPeopleSourceType::METRO:
            throw TowerError("EnterTowerNowByMetro - NOT IMPLEMENTED!!");
    }
}

bool TowerCharacterRaw::GiveUpEnteringFromTheCarIfItKeepsFailing() {
    // From a parking floor that no stairs or elevator joins to the floors above, every way in fails:
    // after as many tries as a driver makes for a spot, the person leaves instead of trying forever.
    if (++totalWaysInFromTheCar <= MAX_PARKING_ATTEMPTS) {
        // The counter rises before the comparison, so calls 1 to 10 allow another try and the 11th
        // gives up.
        return false;
    }
    // The entering objective is dropped first; TickStateExitingTower then sets the leaving one,
    // and its walking limit runs from exitingTowerAtTime.
    ResetCurrentGoalTarget();
    currentMajorState = TowerCharacterStateType::EXITING_TOWER;
    exitingTowerAtTime = Now();
    return true;
}

// Makes at most one attempt per interval. An attempt is used up even when no spot is free, so a
// full car park leads to a bad parking rating and departure after ten attempts.
void TowerCharacterRaw::EnterTowerNowByCar() {
    const int now = Now();
    // Checked ahead of the interval, so after the tenth failed attempt the driver leaves on the
    // next call without waiting another 12 seconds.
    if (totalParkingAttempts >= MAX_PARKING_ATTEMPTS) {
        match.AddTowerRatingCantFindParkingSpot(*this);
        ResetCurrentGoalTarget();
        currentMajorState = TowerCharacterStateType::EXITING_TOWER;
        exitingTowerAtTime = now;
        return;
    }
    if (now - lastParkingAttemptTime < PARKING_ATTEMPT_EVERY_SECONDS) {
        return;
    }
    lastParkingAttemptTime = now;
    ++totalParkingAttempts;
    std::array<TowerBuildingBaseRaw*, MAX_FREE_PARKING_SPOTS_TO_CHOOSE_FROM> freeSpots{};
    std::size_t count = 0;
    // Collects the first five usable spots in the cache's order and stops there, so the random
    // choice below is among those five and not among all free spots.
    for (TowerBuildingBaseRaw* spot :
         match.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_PARKING)) {
        // A spot must exist, be finished, be reachable and not be held by somebody else; dropping
        // one of these tests could send a driver to a spot that cannot be used.
        if (spot->Deleted() || spot->IsBuildingOrUpgradingModule() || !spot->isParkingReachable ||
            match.IsParkingSpotHeld(*spot)) {
            continue;
        }
        freeSpots[count++] = spot;
        if (count == freeSpots.size()) {
            break;
        }
    }
    if (count == 0) {
        return;
    }
    // The upper end has to be exclusive: with three spots found the pick is 0, 1 or 2, and a 3
    // would read an unfilled null entry.
    const int pick = match.random.Range(0, static_cast<int>(count));
    match.ExecuteCharParkingAtSlot(*this, *freeSpots[static_cast<std::size_t>(pick)]);
}

// The leaving time is worked out once and then kept, so a later change to the tower's time per
// person does not affect somebody whose time is already set.
void TowerCharacterRaw::TickStateInsideTower() {
    const int now = Now();
    if (willStartExitingTowerAtTime == NOT_SET_TIME) {
        willStartExitingTowerAtTime = enteredTowerAtTime + match.GetTowerDef().timeInsideTowerPerChar;
    }
    // Tested before the objective, so a person whose time is up starts to leave even in the middle
    // of one.
    if (now > willStartExitingTowerAtTime) {
        StartExitingTower();
        return;
    }
    if (currentGoalTarget.isInitialized) {
        TickStateInsideTowerContinuePursuingGoal();
    } else {
        TickStateInsideTowerDecideNextGoal();
    }
}

// Leaves the current objective untouched; TickStateExitingTower replaces it, since a rider first
// has to get off.
void TowerCharacterRaw::StartExitingTower() {
    currentMajorState = TowerCharacterStateType::EXITING_TOWER;
    exitingTowerAtTime = Now();
}

bool TowerCharacterRaw::IsRidingTransport() const {
    const TowerBuildingBaseRaw* inside = GetInsideOfBuilding();
    return inside != nullptr && IsTransportInner(inside->InnerType());
}

// Leads the person out by the way they came: drivers to their parking spot, others along the
// ground floor. Every dead end, such as no position, no usable spot or too long a walk, finishes
// the exit at once so that nobody lingers.
void TowerCharacterRaw::TickStateExitingTower() {
    if (currentPos == TowerCoordsFloorTile::NULL_COORDS) {
        SetStateExitedTower();
        return;
    }
    TowerCharacterTarget& target = currentGoalTarget;
    // Whoever still pursues an objective (inside its building, on its way) drops it to leave; a rider
    // gets off first.
    if ((!target.isInitialized || target.ObjectiveType() != O::EXIT_TOWER) && !IsRidingTransport()) {
        SetCurrentGoalByType(O::EXIT_TOWER);
    }
    // Read only after the objective was switched, because SetCurrentGoalByType may have just taken
    // the person out of a building.
    const bool inside = moveState == TowerCharacterMoveState::INSIDE_BUILDING;
    // From the 41st second on, the person is removed wherever they stand. Somebody inside a
    // building or transport is exempt and waits until they are out.
    if (Now() - exitingTowerAtTime > EXITING_MAX_WALK_SECONDS && !inside) {
        SetStateExitedTower();
        return;
    }
    if (inside) {
        return;
    }
    if (sourceType == TowerPeopleSourceType::CAR) {
        const TowerBuildingBaseRaw* spot = GetAllocatedParkingSpot();
        // Without a usable spot there is no car to walk back to, so the exit ends here.
        if (spot == nullptr || spot->Deleted() || spot->IsBuildingOrUpgradingModule()) {
            SetStateExitedTower();
        } else if (!target.isFinalTargetSet) {
            target.SetFinalTargetPos(spot->positionCoords, 0);
        } else if (currentPos == spot->positionCoords) {
            SetStateExitedTower();
        }
        return;
    }
    // Tested before the destination, so a walker who has passed the edge leaves without having to
    // complete the path.
    if (currentPos.tileIndex < EXIT_TILE_BELOW) {
        SetStateExitedTower();
    } else if (!target.isFinalTargetSet) {
        target.SetFinalTargetPos(TowerCoordsFloorTile{match.GroundFloorIndex(), CHAR_SPAWN_TILE_POS}, 0);
    }
}

// Gives up rest, parking spot, objective and queue, then moves the person to the spawn tile. The
// person still exists afterwards; TickStateExitedTower does the counting and the deletion.
void TowerCharacterRaw::SetStateExitedTower() {
    DeallocateFromAll();
    // Off any queue now, so no car boards somebody who has already left.
    ResetCurrentGoalTarget();
    if (moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
        TowerDevelopmentCheckFailed(
            match.log, "Char state changed to EXITED_TOWER but char is INSIDE_BUILDING! Building: " +
                           std::to_string(cacheCurrentBuildingInsideId));
    }
    currentMajorState = TowerCharacterStateType::EXITED_TOWER;
    currentPos = TowerCoordsFloorTile{match.GroundFloorIndex(), CHAR_SPAWN_TILE_POS};
}

// Deletion waits until the person is neither inside a building nor in a queue, so that no building
// keeps somebody who is about to be deleted. Leaving a queue takes a tick of its own, and the
// count comes just before the deletion request.
void TowerCharacterRaw::TickStateExitedTower() {
    if (moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
        return;
    }
    if (moveState == TowerCharacterMoveState::ON_QUEUE) {
        LeaveQueueIfOnOne();
        return;
    }
    match.CountPersonExitedTower();
    match.DeleteCharacterDelayed(*this);
}

// Draws the next objective at random in proportion to weights that depend on the hour and on what
// the tower can offer. Attempts are spaced out, more widely while the simulation is catching up.
void TowerCharacterRaw::TickStateInsideTowerDecideNextGoal() {
    const int now = Now();
    const TowerMatchSimulationInfo& info = match.SimulationInfo();
    const int every = info.isPausedDueToSimulation ? DECIDE_NEXT_GOAL_EVERY_SECONDS_CATCHING_UP
                                                   : DECIDE_NEXT_GOAL_EVERY_SECONDS;
    if (now - lastAttemptToSetNextGoalTime < every) {
        return;
    }
    lastAttemptToSetNextGoalTime = now;
    std::array<int, OBJECTIVE_COUNT> weights{};
    int sum = 0;
    for (const O objective : TowerCharacterObjectiveTypeMethods::enumTypesArray()) {
        int weight = BaseWeightOf(objective, info.currentHourOfDay);
        // Work keeps its full weight at every hour. The others are scaled: lunch at 200 with an
        // acceptable time (0.5) and an attemptable factor of 0.5 ends at 50.
        if (weight > 0 && objective != O::WORK_TWO_HOURS) {
            const float t =
                GetCompatibilityFactor(match.SimulationInfo().GetCurrentTimeCompatibilityWithGoal(objective));
            const float a = match.GetGoalAttemptableFactor(objective);
            // The cast cuts off fractions, so a product below 1 becomes 0 and the objective leaves
            // the draw.
            weight = static_cast<int>(t * (a * static_cast<float>(weight)));
        }
        weights[static_cast<std::size_t>(objective)] = weight;
        sum += weight;
    }
    if (sum <= 0) {
        StartExitingTower();
        return;
    }
    // Walks through the weights, subtracting each from the draw until nothing is left. With
    // weights 900 and then 100, a draw of 950 leaves 50 after the first and -50 after the second,
    // so the second is chosen.
    int r = match.random.Range(0, sum);
    for (const O objective : TowerCharacterObjectiveTypeMethods::enumTypesArray()) {
        const int weight = weights[static_cast<std::size_t>(objective)];
        // Objectives without weight must be skipped: a draw of 0 would otherwise pick the first of
        // them, as subtracting 0 already meets the condition below.
        if (weight <= 0) {
            continue;
        }
        r -= weight;
        if (r <= 0) {
            SetCurrentGoalByType(objective);
            return;
        }
    }
}

// Swaps the objective and detaches the person from wherever the old one had put them: rest, queue
// and building. No destination is set here; the caller or a later tick supplies it through
// SetFinalTargetPos.
void TowerCharacterRaw::SetCurrentGoalByType(TowerCharacterObjectiveType type) {
    EndRest();
    ResetCurrentGoalTarget();
    currentGoalTarget.InitializeWithGoalType(type);
    LeaveQueueIfOnOne();
    // A rider stays on: the stairs set it down upstairs as the elevator does, not at the floor it left.
    TowerBuildingBaseRaw* inside = GetInsideOfBuilding();
    if (inside != nullptr && !IsTransportInner(inside->InnerType())) {
        match.ExecuteCharExitBuilding(*inside, *this);
    }
}

// Does nothing for somebody who is not queueing, so callers need not check. If the queue's
// building can no longer be found, the person's own state is cleared directly, as otherwise they
// would stay ON_QUEUE.
void TowerCharacterRaw::LeaveQueueIfOnOne() {
    if (moveState != TowerCharacterMoveState::ON_QUEUE) {
        return;
    }
    TowerBuildingBaseRaw* queue = GetLastBuildingOnQueue();
    if (queue != nullptr) {
        match.ExecuteCharExitQueue(*queue, *this);
    } else {
        OnExitedQueue();
    }
}

// Moves an objective through its states, one step per call: first leave the current building and
// start the attempt, then search for a building, then watch the time once a destination is set.
void TowerCharacterRaw::TickStateInsideTowerContinuePursuingGoal() {
    TowerCharacterObjectiveData& goal = currentGoalTarget.goalData;
    ++goal.totalSecondsPursued;
    const int now = Now();
    switch (goal.objectiveState) {
        case TowerCharacterObjectiveState::NOT_STARTED: {
            if (TowerBuildingBaseRaw* inside = GetInsideOfBuilding()) {
                // A rider stays in NOT_STARTED and tries again on the next call, until the
                // transport has set them down.
                if (IsTransportInner(inside->InnerType())) {
                    return;
                }
                match.ExecuteCharExitBuilding(*inside, *this);
            } else if (moveState == TowerCharacterMoveState::INSIDE_BUILDING) {
                moveState = TowerCharacterMoveState::IDLE;
                cacheCurrentBuildingInsideId = 0;
            }
            goal.objectiveState = TowerCharacterObjectiveState::PURSUING_NOW;
            // Both the earliest finish check and the saved start time are based on this moment.
            currentGoalTarget.currentGoalTimeStarted = now;
            ++goal.totalAttempts;
            goal.lastAttemptStartedTime = now;
            return;
        }
        case TowerCharacterObjectiveState::PURSUING_NOW:
            break;
        case TowerCharacterObjectiveState::ABANDONED:
        case TowerCharacterObjectiveState::COMPLETED_SUCCESS:
            return;
    }
    if (currentGoalTarget.isFinalTargetSet) {
        CheckIfHasToFinishGoalDueToTimeElapsed();
        return;
    }
    const int every = match.SimulationInfo().isPausedDueToSimulation ? FIND_BUILDING_EVERY_SECONDS_CATCHING_UP
                                                                     : FIND_BUILDING_EVERY_SECONDS;
    // The time of the last search belongs to the person and not to the objective, so a new
    // objective may first wait out the rest of the interval. A search that finds nothing abandons
    // the objective at once.
    if (now - lastTryToFindBuildingForGoalTime >= every) {
        lastTryToFindBuildingForGoalTime = now;
        if (!ExecuteFindEmptyBuildingForCurrentGoal()) {
            AbortCurrentGoalDueToCantFindBuildingWithEmptySpots();
            return;
        }
    }
    if (moveState == TowerCharacterMoveState::ON_QUEUE) {
        const TowerBuildingBaseRaw* queue = GetLastBuildingOnQueue();
        // Waiting is pointless when the building is full, so the objective is given up. Elevators
        // and stairs are exempt, because their riders get off again and a full one is a normal
        // reason to queue.
        if (queue != nullptr && !queue->Template().IsElevatorShaft() &&
            queue->InnerType() != TowerBuildingInnerMechanicsType::INNER_STAIRS &&
            static_cast<int>(queue->charsInsideNow.size()) >= queue->currentMaxPeopleInsideBuilding) {
            AbortCurrentGoalDueToCantFindBuildingWithEmptySpots();
        }
    }
}

// Looks for a building and makes it the destination; false means that none was found. Each
// objective may begin with its own search, and all but the theatre then fall back on widening
// circles around the current floor.
bool TowerCharacterRaw::ExecuteFindEmptyBuildingForCurrentGoal() {
    const std::optional<O> objective = currentGoalTarget.ObjectiveType();
    if (!objective) {
        return false;
    }
    const int floor = currentPos.floorIndex;
    const int maxTowerFloor = match.SimulationInfo().maxTowerFloorIndex;
    const TowerCoordsFloorTile none = TowerCoordsFloorTile::NULL_COORDS;
    TowerBuildingBaseRaw* found = nullptr;
    bool isWidening = true;
    switch (*objective) {
        case O::THEATRE:
            // Covers the range of the whole tower in one go, so widening afterwards would add
            // nothing.
            found = match.GetRandomGoalBuildingOnFloorRange(floor, maxTowerFloor, *objective, none);
            isWidening = false;
            break;
        case O::WORK_TWO_HOURS:
            found = match.GetRandomGoalBuildingOnFloorRange(floor, WORK_SEARCH_FLOOR_RANGE, *objective, none);
            break;
        case O::HAPPY_HOUR_BAR:
            // About half of the searches start with the ten-floor range; the others go straight to
            // the nearest floors.
            if (match.random.Range(0, HAPPY_HOUR_WIDE_SEARCH_DRAW_RANGE) >=
                HAPPY_HOUR_WIDE_SEARCH_DRAW_FROM) {
                found = match.GetRandomGoalBuildingOnFloorRange(floor, HAPPY_HOUR_SEARCH_FLOOR_RANGE,
                                                                *objective, none);
            }
            break;
        default:
            break;
    }
    if (found == nullptr && isWidening) {
        // The place last tried for a path is passed along as one to avoid, so that a failed
        // destination is not simply chosen again.
        const TowerCoordsFloorTile avoid = currentGoalTarget.lastPathfindingAttemptCoords;
        found = match.GetEmptyBuildingForGoalOnFloorIndex(floor, *objective, avoid);
        // The range doubles until something is found or the limit is passed. With a top floor of
        // 20 the limit is 30, so ranges 2, 4, 8 and 16 are tried and 32 ends the loop.
        for (int range = SEARCH_WIDENING_FIRST_RANGE;
             found == nullptr && range <= maxTowerFloor + SEARCH_WIDENING_BEYOND_TOP_FLOORS; range *= 2) {
            found = match.GetRandomGoalBuildingOnFloorRange(floor, range, *objective, avoid);
        }
    }
    if (found == nullptr) {
        return false;
    }
    currentGoalTarget.SetFinalTargetPos(found->positionCoords, found->buildingId);
    return true;
}

// The test for id 0 matters because 0 also stands for a destination without a building; two zeros
// would otherwise match.
bool TowerCharacterRaw::IsInsideGoalBuilding() const {
    return moveState == TowerCharacterMoveState::INSIDE_BUILDING && GetTimeInsideBuilding() > 0.0f &&
           cacheCurrentBuildingInsideId != 0 &&
           cacheCurrentBuildingInsideId == currentGoalTarget.finalTargetBuildingId;
}

// Ends an objective whose time is up. Hotel sleep goes by the clock, everything else by the
// seconds spent inside. It needs an initialized objective, because the type is read without a
// check.
void TowerCharacterRaw::CheckIfHasToFinishGoalDueToTimeElapsed() {
    const int now = Now();
    const TowerMatchSimulationInfo& info = match.SimulationInfo();
    const int every =
        info.isPausedDueToSimulation ? FINISH_CHECK_EVERY_SECONDS_CATCHING_UP : FINISH_CHECK_EVERY_SECONDS;
    if (now - lastCheckFinishGoalDueToTimeElapsedRealSeconds < every) {
        return;
    }
    lastCheckFinishGoalDueToTimeElapsedRealSeconds = now;
    const O objective = *currentGoalTarget.ObjectiveType();
    if (objective == O::HOTEL_SLEEP) {
        const int wakeHour = static_cast<int>(CONST_WAKEUP_TIME_FOR_HOTEL);
        // The wake-up time is in hours with a fraction, which is turned into minutes: 7.5 would
        // give hour 7 and minute 30.
        const int wakeMinute =
            static_cast<int>((CONST_WAKEUP_TIME_FOR_HOTEL - static_cast<float>(wakeHour)) * 60.0f);
        const int hour = info.currentHourOfDay;
        // Waking happens only between the wake-up time and 11:59. Without the upper limit, a guest
        // going to bed in the evening would be woken at once.
        if (hour > HOTEL_WAKEUP_LATEST_HOUR || hour < wakeHour ||
            (hour == wakeHour && info.currentMinuteOfHour < wakeMinute)) {
            return;
        }
        if (IsInsideGoalBuilding()) {
            ExitGoalBuildingAndFinishGoal();
        } else {
            AbortCurrentGoalDueToHotelWakeUpTimeAndDidntEnter();
        }
        return;
    }
    // Gives the person 30 seconds to arrive. After that, a check that finds them outside the
    // building drops the objective, while one inside stays until the personal limit is reached.
    if (now - currentGoalTarget.currentGoalTimeStarted < FINISH_CHECK_NOT_BEFORE_SECONDS) {
        return;
    }
    if (IsInsideGoalBuilding()) {
        if (currentGoalTarget.goalData.realSecondsInsideGoalBuilding >=
            GetMaxTimeForGoalInRealSeconds(objective)) {
            ExitGoalBuildingAndFinishGoal();
        }
        return;
    }
    // Still on its way: paused without a rating, so the next second chooses again.
    currentGoalTarget.goalData.objectiveState = TowerCharacterObjectiveState::NOT_STARTED;
    ResetCurrentGoalTarget();
}

// Rates the visit and ends the objective. Both callers have checked IsInsideGoalBuilding first, so
// the exceptions mark a broken state and not an ordinary outcome.
void TowerCharacterRaw::ExitGoalBuildingAndFinishGoal() {
    if (GetTimeInsideBuilding() <= 0.0f) {
        throw TowerError("ExitCurrentBuildingAndFinishGoal: time inside is zero");
    }
    TowerBuildingBaseRaw* building = GetInsideOfBuilding();
    if (building == nullptr) {
        throw TowerError("ExitCurrentBuildingAndFinishGoal: currentBuildingInside null or char[" +
                         std::to_string(characterId) + "] not inside");
    }
    const O objective = *currentGoalTarget.ObjectiveType();
    const float observed = building->lastCachedObservedRatingFactor;
    // Averages the share of the time limit spent inside, capped at 1, with the building's observed
    // factor: 150 of 300 seconds and a factor of 0.9 give (0.5 + 0.9) / 2 = 0.7. A hotel night
    // counts by the observed factor alone, as its length depends on the clock.
    const float rating =
        objective == O::HOTEL_SLEEP
            ? observed
            : (std::min(1.0f, GetTimeInsideBuilding() / GetMaxTimeForGoalInRealSeconds(objective)) +
               observed) /
                  2.0f;
    currentGoalTarget.goalData.objectiveState = TowerCharacterObjectiveState::COMPLETED_SUCCESS;
    if (building->InnerType() == TowerBuildingInnerMechanicsType::INNER_ELEVATOR) {
        TowerDevelopmentCheckFailed(
            match.log, "ExitCurrentBuildingAndFinishGoal: building inside is null or elevator!!!");
        return;
    }
    // The rating is given while the person is still inside and the objective still set; leaving
    // and resetting come after it.
    match.AddTowerRatingVisitedBuilding(*this, *building, objective, rating);
    match.ExecuteCharExitBuilding(*building, *this);
    ResetCurrentGoalTarget();
}

// Shared end of the failed objectives. The type is read from the objective's data, so the rating
// has to come before the reset, and without a type no rating is given.
void TowerCharacterRaw::GiveBadRatingOnceAndReset(bool addToOutcomeStats) {
    TowerCharacterObjectiveData& goal = currentGoalTarget.goalData;
    goal.objectiveState = TowerCharacterObjectiveState::ABANDONED;
    if (!goal.hasAlreadyGivenBadRating && goal.objectiveType) {
        match.AddTowerRatingCantFindBuilding(*this, *goal.objectiveType, addToOutcomeStats);
    }
    goal.hasAlreadyGivenBadRating = true;
    ResetCurrentGoalTarget();
}

void TowerCharacterRaw::AbortCurrentGoalDueToCantFindBuildingWithEmptySpots() {
    // Somebody still on the way in has not chosen an objective yet, so no bad rating is due.
    if (currentMajorState == TowerCharacterStateType::ENTERING_TOWER) {
        return;
    }
    GiveBadRatingOnceAndReset(true);
}

// The night is over before the guest got in. The rating is given but kept out of the outcome
// statistics by the false argument.
void TowerCharacterRaw::AbortCurrentGoalDueToHotelWakeUpTimeAndDidntEnter() {
    LeaveQueueIfOnOne();
    GiveBadRatingOnceAndReset(false);
}

// Somebody who cannot reach the way out is taken out of the tower at once instead of being stuck;
// in an elevator they stay until it sets them down. Any other objective is abandoned with a bad
// rating.
void TowerCharacterRaw::AbortCurrentGoalDueToUnreachableBuildingPathfindingError() {
    LeaveQueueIfOnOne();
    if (currentGoalTarget.ObjectiveType() == O::EXIT_TOWER) {
        const TowerBuildingBaseRaw* inside = GetInsideOfBuilding();
        if (inside == nullptr || inside->InnerType() != TowerBuildingInnerMechanicsType::INNER_ELEVATOR) {
            SetStateExitedTower();
        }
        return;
    }
    GiveBadRatingOnceAndReset(false);
}

// Tells whether pursuing the objective still makes sense. Entering and exiting need no building
// and always pass; the rest need suitable hours and at least one building whose queue can be
// joined.
bool TowerCharacterRaw::IsCurrentGoalCompletable() {
    const std::optional<O> objective = currentGoalTarget.ObjectiveType();
    if (!objective) {
        return false;
    }
    if (*objective == O::ENTER_TOWER || *objective == O::EXIT_TOWER) {
        return true;
    }
    if (match.SimulationInfo().GetCurrentTimeCompatibilityWithGoal(*objective) ==
        TowerTimeCompatibilityWithGoal::BUILDING_CLOSED) {
        return false;
    }
    for (TowerBuildingBaseRaw* building : match.BuildingsCache().GetAllBuildingsOfGoal(*objective)) {
        if (building->InnerType() != TowerBuildingInnerMechanicsType::INNER_NONE &&
            building->CanCharacterJoinQueue()) {
            return true;
        }
    }
    return false;
}

// Up to 20 tiles from the exit the spot rates 1. Beyond that the rating falls with distance: 130
// tiles give 1 - 130 / 260 = 0.5, and from 156 tiles on it stays at 0.4.
void TowerCharacterRaw::AddRatingToAllocatedParkingSpot() {
    TowerBuildingBaseRaw* spot = GetAllocatedParkingSpot();
    if (spot == nullptr) {
        return;
    }
    const int distance = spot->parkingDistanceTilesToExit;
    float rating = 1.0f;
    if (distance > PARKING_FULL_RATING_DISTANCE_TILES) {
        rating = std::clamp(1.0f - static_cast<float>(distance) / PARKING_RATING_DISTANCE_DIVISOR,
                            PARKING_RATING_MIN, 1.0f);
    }
    match.AddTowerRatingVisitedBuilding(*this, *spot, O::ENTER_TOWER, rating);
}

void TowerCharacterRaw::DeallocateFromAll() {
    EndRest();
    // Id 0 means no spot is held, so there is nothing to release.
    if (allocatedParkingSpotId != 0) {
        match.ExecuteDeallocateCharParking(*this);
    }
}
