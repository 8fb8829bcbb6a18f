/*
 * Runs one elevator car second by second. Each tick first turns the car toward the farthest call
 * in its direction, then spends the second on steps: a moving car shifts by one floor, while a
 * stopped one lets people off, then on, and picks its next direction. The major target sets the
 * direction and the next stop decides where the car halts. People enter and leave through the
 * match, and the loops here rely on those calls to shrink the passenger list or the queue. A floor
 * of −99 means not set.
 */
#include "model/TowerElevatorCarRaw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/TowerError.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerRandom.h"

namespace {
constexpr int STALLED_AFTER_SECONDS = 20;
// One extra floor in a second with probability 100/1000.
constexpr int EXTRA_STEP_DRAW_RANGE = 1000;
constexpr int EXTRA_STEP_DRAW_BELOW = 100;
// An idle car heads for the nearest call instead of the farthest with probability 351/1000.
constexpr int IDLE_NEAREST_DRAW_RANGE = 1000;
constexpr int IDLE_NEAREST_DRAW_AT_MOST = 350;
constexpr int BOARDING_FRACTION_DRAW_RANGE = 1000;

// Called from the constructor's initializer list, so a null block is refused before the reference
// member is bound to it.
TowerBuildingElevatorBlockRaw& RequireBlock(TowerBuildingElevatorBlockRaw* block) {
    if (block == nullptr) {
        throw TowerError("Creating elevator car but ElevBlock is null");
    }
    return *block;
}
}  // namespace

TowerElevatorCarRaw::TowerElevatorCarRaw(TowerBuildingElevatorBlockRaw* block, int index,
                                         TowerModelContext& m)
    : carIndex(index), refElevatorBlock(RequireBlock(block)), currentMatch(m) {
    InitializeCar();
}

// Reads the clock and the block, so both references must be bound already. The target equals the
// starting floor, which leaves a new car idle until it finds a call; a block without shafts leaves
// the car at −99.
void TowerElevatorCarRaw::InitializeCar() {
    lastMovedTimeSeconds = Now();
    const TowerBuildingBaseRaw* bottom = refElevatorBlock.GetBottomFloorShaft(false);
    currentFloorIndex = majorTargetFloorIndex = bottom ? bottom->positionCoords.floorIndex : -99;
    nextStopFloorIndex = -99;
}

int TowerElevatorCarRaw::Now() const {
    return currentMatch.SimulationInfo().totalSecondsPlayed;
}

// Searches the block's list by address and ignores carIndex; −1 means the block does not hold this
// car.
int TowerElevatorCarRaw::GetIndexOfThisCar() const {
    const auto& cars = refElevatorBlock.Cars();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TowerElevatorCarRaw::HasCharInside(const TowerCharacterRaw& person) const {
    return std::find(charsInsideCar.begin(), charsInsideCar.end(), &person) != charsInsideCar.end();
}

void TowerElevatorCarRaw::OnCharacterEnteredCar(TowerCharacterRaw& person) {
    if (HasCharInside(person)) {
        throw TowerError("Elev OnCharacterEnteredCar - Char already inside!!");
    }
    charsInsideCar.push_back(&person);
    isPendingRefreshSprite = true;
}

void TowerElevatorCarRaw::RemoveCharFromCar(TowerCharacterRaw& person) {
    const auto it = std::find(charsInsideCar.begin(), charsInsideCar.end(), &person);
    if (it == charsInsideCar.end()) {
        throw TowerError("Elev RemoveCharFromCar - Char not inside!!");
    }
    charsInsideCar.erase(it);
    isPendingRefreshSprite = true;
}

void TowerElevatorCarRaw::DeleteCarAndEjectPeople() {
    // Everybody gets off: a car left holding people would keep them after the elevator is gone.
    while (!charsInsideCar.empty()) {
        // Each exit has to take the front person out of charsInsideCar, or this loop would not
        // end.
        currentMatch.ExecuteCharExitElevatorCar(refElevatorBlock, *this, *charsInsideCar.front(),
                                                currentFloorIndex);
    }
    isDeleted = true;
}

void TowerElevatorCarRaw::ClampToActiveRange(int bottomFloorIndex, int topFloorIndex) {
    // std::clamp is undefined when the low bound exceeds the high one, so an inverted range leaves
    // the car as it is.
    if (bottomFloorIndex > topFloorIndex) {
        return;
    }
    const int before = currentFloorIndex;
    const int stopBefore = nextStopFloorIndex;
    currentFloorIndex = std::clamp(currentFloorIndex, bottomFloorIndex, topFloorIndex);
    // A negative stop is an unset one; clamping it would invent a stop at the bottom floor.
    if (nextStopFloorIndex >= 0) {
        nextStopFloorIndex = std::clamp(nextStopFloorIndex, bottomFloorIndex, topFloorIndex);
    }
    AfterClamp(before, stopBefore);
}

void TowerElevatorCarRaw::AfterClamp(int floorBefore, int stopBefore) {
    using S = TowerElevatorCarMovementState;
    // The riders are where the car is, and a car that reached or passed its stop stops there, so a
    // shrinking range never carries anybody onto a floor that is no longer served.
    if (currentFloorIndex != floorBefore) {
        for (TowerCharacterRaw* person : charsInsideCar) {
            person->OnElevatorFloorChanged(currentFloorIndex);
        }
    }
    // Only a clamp that moved something stops the car: a car just sent off to serve its own floor
    // (its next stop is where it stands) must keep going.
    if (currentFloorIndex == floorBefore && nextStopFloorIndex == stopBefore) {
        return;
    }
    // With the top cut to 7, a car going up at 8 toward 9 ends with both values at 7 and stops;
    // one at 5 toward 9 gets stop 7 and keeps moving.
    if ((currentMovement == S::MOVING_UP && currentFloorIndex >= nextStopFloorIndex) ||
        (currentMovement == S::MOVING_DOWN && currentFloorIndex <= nextStopFloorIndex)) {
        currentMovement = S::STOPPED_FLOOR;
    }
}

void TowerElevatorCarRaw::ClampAllToActiveRange(bool onlyValidNextStop) {
    if (!refElevatorBlock.HasActiveRange()) {
        return;
    }
    const int bottom = refElevatorBlock.GetActiveBottomFloorIndex();
    const int top = refElevatorBlock.GetActiveTopFloorIndex();
    const int before = currentFloorIndex;
    const int stopBefore = nextStopFloorIndex;
    majorTargetFloorIndex = std::clamp(majorTargetFloorIndex, bottom, top);
    currentFloorIndex = std::clamp(currentFloorIndex, bottom, top);
    // Passing false pulls an unset stop into the range as well: with floors 2–10, −99 becomes 2.
    if (!onlyValidNextStop || nextStopFloorIndex >= 0) {
        nextStopFloorIndex = std::clamp(nextStopFloorIndex, bottom, top);
    }
    AfterClamp(before, stopBefore);
}

// The order matters: the targets are settled first, the boarding count is reset, the car is
// clamped to the served floors, and only then do the steps run on those values.
void TowerElevatorCarRaw::TickSimulationSecond() {
    if (isDeleted) {
        throw TowerError("Car TickSimulationSecond but isDeleted!!");
    }
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        for (const TowerCharacterRaw* person : charsInsideCar) {
            if (person->moveState != TowerCharacterMoveState::INSIDE_BUILDING || person->isCharDeleted) {
                throw TowerError("Char not inside elevator car!!  Char[" +
                                 std::to_string(person->characterId) + "]  MoveState[" +
                                 TowerCharacterMoveStateMethods::GetStringOfType(person->moveState) +
                                 "]  CharMajorState[" +
                                 TowerCharacterStateTypeMethods::GetStringOfType(person->currentMajorState) +
                                 "]  IsDeleted[" + (person->isCharDeleted ? "True" : "False") + "]");
            }
        }
    }
    // This only writes to the log. The timer is renewed by travel, by anybody getting on or off
    // and by a changed target; an empty car may stand still for any length of time.
    if (lastMovedTimeSeconds >= 0 && !charsInsideCar.empty() &&
        Now() - lastMovedTimeSeconds >= STALLED_AFTER_SECONDS) {
        currentMatch.log.Log("BUGOU!! Elevator is stalled!!");
    }
    // A car on its way is redirected each second to the farthest call ahead, so its trip can grow
    // or shrink. A negative answer keeps the old target.
    if (currentFloorIndex != majorTargetFloorIndex) {
        const int farthest = refElevatorBlock.GetFarthestCallingFloorIndexOnDirection(
            currentFloorIndex, currentFloorIndex < majorTargetFloorIndex, false);
        if (farthest >= 0) {
            SetMajorTargetFloorIndex(farthest);
        }
    }
    InnerTickRecalculateNextStop();
    // Reset once per second and not once per step, so all the steps of a second share one boarding
    // allowance.
    totalPeopleEmbarkedOrDisembarkedNow = 0;
    ClampAllToActiveRange(true);
    // A step is either one floor of travel or one round at a stop. With speed 2, a car can arrive
    // in the first step and let people off in the second; the extra draw makes it 3 steps.
    int steps = refElevatorBlock.GetElevatorFloorsPerSecond();
    if (currentMatch.random.Range(0, EXTRA_STEP_DRAW_RANGE) < EXTRA_STEP_DRAW_BELOW) {
        ++steps;
    }
    for (int i = 0; i < steps; ++i) {
        InnerTickElevatorMovement();
        InnerTickRecalculateNextStop();
    }
}

void TowerElevatorCarRaw::SetMajorTargetFloorIndex(int floorIndex) {
    // The tick calls this every second, so renewing the timer for an unchanged target would keep
    // the stall check from ever firing.
    if (floorIndex != majorTargetFloorIndex) {
        lastMovedTimeSeconds = Now();
    }
    majorTargetFloorIndex = nextStopFloorIndex = floorIndex;
    InnerTickRecalculateNextStop();
}

void TowerElevatorCarRaw::InnerTickRecalculateNextStop() {
    if (currentFloorIndex == majorTargetFloorIndex) {
        nextStopFloorIndex = majorTargetFloorIndex;
        return;
    }
    // A car at 3 bound for 9 stops at 5 if that is the nearest call ahead; with no call ahead it
    // runs straight through to 9.
    const int nearest = refElevatorBlock.GetNearestCallingFloorIndexOnDirection(
        currentFloorIndex, currentFloorIndex < majorTargetFloorIndex, true);
    nextStopFloorIndex = nearest >= 0 ? nearest : majorTargetFloorIndex;
}

void TowerElevatorCarRaw::OnFloorChangedByMovement(int delta) {
    currentFloorIndex += delta;
    lastMovedTimeSeconds = Now();
    // The riders are told of every floor passed, not just of the stops, so their own floor stays
    // in line with the car's.
    for (TowerCharacterRaw* person : charsInsideCar) {
        person->OnElevatorFloorChanged(currentFloorIndex);
    }
}

void TowerElevatorCarRaw::InnerTickElevatorMovement() {
    using S = TowerElevatorCarMovementState;
    if (currentMovement == S::MOVING_DOWN) {
        OnFloorChangedByMovement(-1);
        // The comparison also catches a stop that now lies behind the car, which would otherwise
        // travel on past it.
        if (nextStopFloorIndex >= currentFloorIndex) {
            currentMovement = S::STOPPED_FLOOR;
        }
        return;
    }
    if (currentMovement == S::MOVING_UP) {
        OnFloorChangedByMovement(1);
        if (currentFloorIndex >= nextStopFloorIndex) {
            currentMovement = S::STOPPED_FLOOR;
        }
        return;
    }
    // Getting off comes first: it frees places for the people waiting and has first claim on the
    // shared allowance.
    DisembarkPeopleOnCurrentFloor();
    EmbarkPeopleToMoveToTarget();
    // At a rate of 2.5 the car stays once 2 people have moved this second, and leaves in a step
    // where fewer have.
    const int doorsFreeBelow =
        static_cast<int>(std::trunc(refElevatorBlock.maxPeopleEmbarkDisembarkPerSecond));
    if (totalPeopleEmbarkedOrDisembarkedNow >= doorsFreeBelow) {
        return;  // still letting people on and off
    }
    if (currentFloorIndex == majorTargetFloorIndex) {
        if (charsInsideCar.empty()) {
            ElevatorIsStoppedAndEmptyCheckIfCharCallingOnAnyFloor();
            return;
        }
        // The first passenger in boarding order who wants another floor decides where the car goes
        // next.
        int newMajor = currentFloorIndex;
        for (const TowerCharacterRaw* person : charsInsideCar) {
            const std::optional<int> destination = person->GetVerticalDestinationFloorIndex();
            if (destination && *destination != currentFloorIndex) {
                newMajor = *destination;
                break;
            }
        }
        majorTargetFloorIndex = newMajor;
    }
    if (currentFloorIndex == majorTargetFloorIndex) {
        if (!charsInsideCar.empty()) {
            currentMatch.log.Log(
                "BUG elevador, majorTarget e' o floor atual, mas tem gente ainda dentro do elevador!!");
        }
        return;
    }
    // Boarding or the choice above may have changed the major target, so the stop worked out
    // earlier can be stale.
    InnerTickRecalculateNextStop();
    if (nextStopFloorIndex < 0) {
        currentMatch.log.Log("(NonExcep) InnerTickElevatorMovement ELEV_MAJOR_SET_NEXT_NOT_SET");
        currentMatch.ReportError("REPORT_ELEV_MAJOR_SET_NEXT_NOT_SET");
        ClampAllToActiveRange(false);
        return;
    }
    // This step only sets the direction; the floor changes from the next step on. Direction
    // follows the major target, since the next stop is merely a halt on the way there.
    currentMovement = currentFloorIndex < majorTargetFloorIndex ? S::MOVING_UP : S::MOVING_DOWN;
}

// Spreads a fractional rate over time. At 2.5, the first two people pass, the third passes on a
// draw and a fourth is refused; a whole rate never reaches the draw. The draw consumes a random
// number, so ask only when somebody is ready to move.
bool TowerElevatorCarRaw::CanMoveOnePersonNow() {
    const float rate = refElevatorBlock.maxPeopleEmbarkDisembarkPerSecond;
    const int moved = totalPeopleEmbarkedOrDisembarkedNow;
    if (rate <= static_cast<float>(moved)) {
        return false;
    }
    if (moved == static_cast<int>(std::trunc(rate))) {
        // For rate 2.5 with 2 moved, the chance is 0.5 × 1000 = 500, about one draw in two.
        const int chance = static_cast<int>(std::trunc((rate - static_cast<float>(moved)) * 1000.0f));
        return currentMatch.random.Range(0, BOARDING_FRACTION_DRAW_RANGE) <= chance;
    }
    return true;
}

void TowerElevatorCarRaw::DisembarkPeopleOnCurrentFloor() {
    // The index moves on only past people who stay: an exit removes the entry, and the next person
    // slides into the same place.
    std::size_t i = 0;
    while (i < charsInsideCar.size()) {
        TowerCharacterRaw& person = *charsInsideCar[i];
        const std::optional<int> destination = person.GetVerticalDestinationFloorIndex();
        // A passenger with no destination, or one whose floor the elevator no longer reaches, is
        // set down here rather than carried around for good.
        const bool getsOff = !destination || *destination == currentFloorIndex ||
                             !refElevatorBlock.IsFloorReachable(*destination);
        if (!getsOff) {
            ++i;
            continue;
        }
        if (!CanMoveOnePersonNow()) {
            return;
        }
        ++totalPeopleEmbarkedOrDisembarkedNow;
        lastMovedTimeSeconds = Now();
        if (TowerBuildingBaseRaw* shaft = refElevatorBlock.GetFloorShaftByFloorIndex(currentFloorIndex)) {
            shaft->InvalidateCanCharacterJoinQueue();
        }
        currentMatch.ExecuteCharExitElevatorCar(refElevatorBlock, *this, person, currentFloorIndex);
    }
}

void TowerElevatorCarRaw::EmbarkPeopleToMoveToTarget() {
    const float rate = refElevatorBlock.maxPeopleEmbarkDisembarkPerSecond;
    TowerBuildingBaseRaw* shaft = refElevatorBlock.GetFloorShaftByFloorIndex(currentFloorIndex);
    if (shaft == nullptr || rate <= static_cast<float>(totalPeopleEmbarkedOrDisembarkedNow)) {
        return;
    }
    // As in the car, people who leave the queue are not stepped over. A full car ends the loop,
    // and the rest keep their places in line.
    std::size_t i = 0;
    while (i < shaft->charsOnQueue.size() &&
           static_cast<int>(charsInsideCar.size()) < refElevatorBlock.maxPeopleInsideCar) {
        TowerCharacterRaw& person = *shaft->charsOnQueue[i];
        const std::optional<int> destination = person.GetVerticalDestinationFloorIndex();
        if (!destination) {
            currentMatch.ExecuteCharExitQueue(*shaft, person);
            continue;
        }
        // Leaving the queue alone would keep the unreachable target, so the goal target is reset
        // too.
        if (!refElevatorBlock.IsFloorReachable(*destination)) {
            currentMatch.ExecuteCharExitQueue(*shaft, person);
            person.ResetCurrentGoalTarget();
            continue;
        }
        const int d = *destination;
        const int c = currentFloorIndex;
        // Worked out anew for each person, because the one before may have given an idle car its
        // direction.
        const bool goingUp = c < majorTargetFloorIndex;
        const bool goingDown = c > majorTargetFloorIndex;
        if ((goingUp && d < c) || (goingDown && d > c)) {
            ++i;  // wants the other way: waits for a later car
            continue;
        }
        if (!CanMoveOnePersonNow()) {
            return;
        }
        // An idle car takes the first boarder's floor as its target. After that the target only
        // stretches: at 3 going to 7, a rider for 9 makes it 9, and a rider for 5 leaves it at 7.
        if ((!goingUp && !goingDown) || (goingUp && d > majorTargetFloorIndex) ||
            (goingDown && d < majorTargetFloorIndex)) {
            majorTargetFloorIndex = d;
        }
        currentMatch.ExecuteCharEnterElevatorCar(*shaft, person, *this);
        ++totalPeopleEmbarkedOrDisembarkedNow;
        lastMovedTimeSeconds = Now();
    }
}

void TowerElevatorCarRaw::ElevatorIsStoppedAndEmptyCheckIfCharCallingOnAnyFloor() {
    int target = refElevatorBlock.GetFarthestCallingFloorIndex(currentFloorIndex);
    if (target < 0) {
        return;
    }
    if (currentMatch.random.Range(0, IDLE_NEAREST_DRAW_RANGE) <= IDLE_NEAREST_DRAW_AT_MOST) {
        target = refElevatorBlock.GetNearestCallingFloorIndex(currentFloorIndex);
    }
    SetMajorTargetFloorIndex(target);
    // Renewed even if the target did not change, unlike in SetMajorTargetFloorIndex, because the
    // car has just been given work.
    lastMovedTimeSeconds = Now();
}
