// The match's operations that move a person into and out of queues, buildings and elevator cars,
// keeping the person, the building and the car in agreement.

#include <algorithm>
#include <string>

#include "base/TowerError.h"
#include "base/TowerPrefetch.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "model/TowerPathfindingManager.h"
#include "model/TowerPathfindingVerticalTransportation.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {

// Compares addresses, so it asks whether this very person object is in the list. The operations
// below call it before they change anything, to check the building's list and not only the
// person's own state.
bool Holds(const std::vector<TowerCharacterRaw*>& list, const TowerCharacterRaw& person) {
    return std::find(list.begin(), list.end(), &person) != list.end();
}

// Takes out each occurrence and keeps the order of the others, so the people behind in a queue
// stay in turn. Somebody who is not in the list changes nothing.
void Remove(std::vector<TowerCharacterRaw*>& list, const TowerCharacterRaw& person) {
    list.erase(std::remove(list.begin(), list.end(), &person), list.end());
}

// Offices and hotels let people queue up to their free places, the others up to the queue length.
int NonElevatorQueueLimit(const TowerBuildingBaseRaw& building) {
    const TowerBuildingInnerMechanicsType inner = building.InnerType();
    if (inner == TowerBuildingInnerMechanicsType::INNER_HOTEL ||
        inner == TowerBuildingInnerMechanicsType::INNER_OFFICE) {
        // The limit shrinks as the place fills: with room for 10 and 7 inside, 3 may queue. With
        // nobody able to fit in, the limit is 0 and even the first person in the queue counts as
        // too many.
        return building.currentMaxPeopleInsideBuilding - static_cast<int>(building.charsInsideNow.size());
    }
    return building.Template().baseMaxCharsOnQueue;
}

std::string Id(const TowerCharacterRaw& person) {
    return std::to_string(person.characterId);
}

}  // namespace

// The match's counter gives the id, and the new person goes through the same list insertion as
// others. The reference stays good while the list grows, because the list holds owning pointers
// and the person itself does not move.
TowerCharacterRaw& TowerCurrentMatch::AddNewCharacterInsideTower(TowerPeopleSourceType sourceType) {
    TowerCharacterRaw& person = AddCharacterToInsideList(TowerCharacterRaw::GenerateNewChar(
        IncrementAndGetCharacterId(), sourceType, simulationInfo.currentHourOfDay, *this));
    presentation.isPendingCreateWorldChars = true;
    return person;
}

// Takes ownership and enters the person in the id map, the list, the rest ticks and the wake
// schedule. The last three share one index, so an entry must be added to all of them together. A
// duplicate id is refused by the map first: the throw leaves all four as they were and frees the
// new person.
TowerCharacterRaw& TowerCurrentMatch::AddCharacterToInsideList(std::unique_ptr<TowerCharacterRaw> person) {
    TowerCharacterRaw& added = *person;
    if (!charactersInsideById.emplace(added.characterId, &added).second) {
        throw TowerError("ERROR - character id already inside the tower: " + Id(added));
    }
    added.indexInInsideList = allCharsInsideTowerList.size();
    allCharsInsideTowerList.push_back(std::move(person));
    // A rest tick of 0 is never later than the current tick, so the person may run at once.
    restUntilTickByIndex.push_back(0);
    peopleWakeSchedule.Wake(added.indexInInsideList);
    return added;
}

// The rest tick and the schedule must change together: the people step visits whom the schedule
// calls running, but passes over a person whose rest tick still lies ahead. An index beyond the
// list is ignored.
void TowerCurrentMatch::OnPersonRestEnded(std::size_t listIndex) {
    if (listIndex < restUntilTickByIndex.size()) {
        restUntilTickByIndex[listIndex] = 0;
        peopleWakeSchedule.Wake(listIndex);
    }
}

// Both sides are checked, the person's move state and the building's lists, because either could
// disagree with the other. Misuse throws before anything changes, while a queue that is already
// full is only logged and reported.
void TowerCurrentMatch::ExecuteCharEnterQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) {
    if (refChar.moveState == TowerCharacterMoveState::INSIDE_BUILDING ||
        Holds(building.charsInsideNow, refChar)) {
        throw TowerError("ExecuteCharEnterQueue ERROR char already inside??");
    }
    if (Holds(building.charsOnQueue, refChar)) {
        throw TowerError("ExecuteCharEnterQueue ERROR char[" + Id(refChar) + "] already on queue??");
    }
    // Stays null for anything that is not an elevator shaft. The block then decides which queue
    // limit applies and whether a shaft count must be kept.
    TowerBuildingElevatorBlockRaw* block =
        building.Template().IsElevatorShaft() ? GetElevatorBlockById(building.ElevatorBlockId()) : nullptr;
    const int queued = static_cast<int>(building.charsOnQueue.size());
    ITowerDebugLog& log = towerGame.Platform().log;
    // A full queue does not stop the call: the person is still added below, and the queue may so
    // grow past its limit. Callers have to ask for room beforehand.
    if (block != nullptr && queued >= block->GetMaxCharsOnQueuePerFloor()) {
        log.Log("(NonExcep) ExecuteCharEnterQueue ERROR elevator queue already full");
        towerGame.ReportError("REPORT_CHAR_ENTER_ELEV_QUEUE_BUT_WAS_FULL");
    } else if (block == nullptr && queued >= NonElevatorQueueLimit(building)) {
        log.Log("(NonExcep) ExecuteCharEnterQueue ERROR non-elev queue already full");
        if constexpr (!TOWER_IS_DEVELOPMENT_BUILD) {
            towerGame.ReportError("REPORT_CHAR_ENTER_NONELEV_QUEUE_BUT_WAS_FULL");
        }
    }
    if (building.Deleted()) {
        throw TowerError("ExecuteCharEnterQueue ERROR building was deleted!!");
    }
    if (building.IsBuildingOrUpgradingModule()) {
        throw TowerError("ExecuteCharEnterQueue ERROR building was under construction!!");
    }
    // The person's own check first, so a refused call changes nothing.
    refChar.OnEnteredQueue(building);
    building.InvalidateCanCharacterJoinQueue();
    building.charsOnQueue.push_back(&refChar);
    buildingsCache->MarkInnerTickBusy(building.buildingId);
    // The elevator block keeps its own account of the queues by floor. This must be matched by one
    // OnShaftQueueLeft when the person leaves the queue or boards a car, or the account drifts
    // from the list.
    if (block != nullptr) {
        block->OnShaftQueueJoined(building.positionCoords.floorIndex);
    }
}

// Undoes ExecuteCharEnterQueue in the same three places: the building's list, the elevator block's
// account and the person. The person is told last, when the building no longer lists them.
void TowerCurrentMatch::ExecuteCharExitQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) {
    if (!Holds(building.charsOnQueue, refChar)) {
        throw TowerError("ExecuteCharExitQueue ERROR char is NOT on queue");
    }
    building.RemovePeopleFromBuildingQueue(refChar);
    if (building.Template().IsElevatorShaft()) {
        if (TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(building.ElevatorBlockId())) {
            block->OnShaftQueueLeft(building.positionCoords.floorIndex);
        }
    }
    refChar.OnExitedQueue();
}

// Moves a person from the queue to the inside of the same building. All the checks come before the
// first change, so a throw leaves both lists as they were. The person need not be first in the
// queue; being in it and standing at the entrance is enough.
void TowerCurrentMatch::ExecuteCharEnterBuildingFromQueue(TowerBuildingBaseRaw& building,
                                                          TowerCharacterRaw& refChar) {
    if (building.charsOnQueue.empty()) {
        throw TowerError("ExecuteCharEnterBuildingFromQueue ERROR queue empty");
    }
    if (static_cast<int>(building.charsInsideNow.size()) >= building.currentMaxPeopleInsideBuilding) {
        throw TowerError("ExecuteCharEnterBuildingFromQueue ERROR building full");
    }
    if (Holds(building.charsInsideNow, refChar)) {
        throw TowerError("ExecuteCharEnterBuildingFromQueue ERROR char already inside??");
    }
    if (!Holds(building.charsOnQueue, refChar)) {
        throw TowerError(
            "ExecuteCharEnterBuildingFromQueue ERROR char not in QUEUE and tried to enter building!!");
    }
    if (!refChar.IsCharStillOnQueueAndOnBuildingEntrance(building)) {
        throw TowerError(
            "ExecuteCharEnterBuildingFromQueue ERROR char not in front of building or not ON_QUEUE "
            "anymore!!");
    }
    building.InvalidateCanCharacterJoinQueue();
    building.charsInsideNow.push_back(&refChar);
    buildingsCache->MarkInnerTickBusy(building.buildingId);
    Remove(building.charsOnQueue, refChar);
    building.OnCharEntered(refChar);
    refChar.OnEnteredBuilding(building, true);
}

void TowerCurrentMatch::ExecuteRemoveAllCharsFromBuilding(TowerBuildingBaseRaw& building) {
    // Walks a copy, because each exit erases the person from the building's own list and would
    // upset a loop over it. The queue below is copied for the same reason. An elevator with riders
    // cannot be emptied this way: the exit call throws for it.
    for (TowerCharacterRaw* person : std::vector<TowerCharacterRaw*>(building.charsInsideNow)) {
        ExecuteCharExitBuilding(building, *person);
    }
    for (TowerCharacterRaw* person : std::vector<TowerCharacterRaw*>(building.charsOnQueue)) {
        ExecuteCharExitQueue(building, *person);
    }
}

void TowerCurrentMatch::ExecuteCharExitBuilding(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) {
    if (!Holds(building.charsInsideNow, refChar)) {
        throw TowerError("ExecuteCharExitBuilding ERROR char is NOT inside building");
    }
    // A rider is listed both in the elevator's base building and in a car. Leaving by this method
    // would clear only the first, so riders have to go through ExecuteCharExitElevatorCar.
    if (building.ElevatorBlockId() > 0) {
        throw TowerError("ExecuteCharExitBuilding ERROR trying to EXIT ELEVATOR using wrong method!!");
    }
    building.RemovePeopleFromBuildingInside(refChar);
    refChar.OnExitedBuilding();
}

// Two buildings take part: the person queues at the shaft of one floor but counts as inside the
// elevator's base building, whichever floor they board on. That is why the queue is changed on the
// shaft and the inside list on the base. Room in the car is not checked here.
void TowerCurrentMatch::ExecuteCharEnterElevatorCar(TowerBuildingBaseRaw& shaft, TowerCharacterRaw& refChar,
                                                    TowerElevatorCarRaw& car) {
    if (shaft.charsOnQueue.empty()) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR queue empty");
    }
    TowerBuildingElevatorBlockRaw& block = car.ElevatorBlock();
    TowerBuildingBaseRaw* base = block.BaseBuilding();
    // The shaft must belong to the same elevator as the car, or the person would leave one
    // elevator's queue and ride in another.
    if (base == nullptr || shaft.ElevatorBlockId() != block.elevatorBlockId) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR shaft is not of this car's elevator");
    }
    if (Holds(base->charsInsideNow, refChar)) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR char[" + Id(refChar) + "] already inside??");
    }
    if (!Holds(shaft.charsOnQueue, refChar)) {
        throw TowerError("ExecuteCharEnterElevatorCar ERROR char[" + Id(refChar) +
                         "] not in QUEUE and tried to enter building!!");
    }
    shaft.InvalidateCanCharacterJoinQueue();
    base->charsInsideNow.push_back(&refChar);
    buildingsCache->MarkInnerTickBusy(base->buildingId);
    Remove(shaft.charsOnQueue, refChar);
    block.OnShaftQueueLeft(shaft.positionCoords.floorIndex);
    refChar.OnEnteredBuilding(*base, false);
    car.OnCharacterEnteredCar(refChar);
}

// Takes the rider out of the base building's list and out of the car, then sets them on the given
// floor at the elevator's tile. The floor is the caller's choice and is not compared with where
// the car is.
void TowerCurrentMatch::ExecuteCharExitElevatorCar(TowerBuildingElevatorBlockRaw& block,
                                                   TowerElevatorCarRaw& car, TowerCharacterRaw& refChar,
                                                   int disembarkAtFloorIndex) {
    if (!car.HasCharInside(refChar)) {
        throw TowerError("ExecuteCharExitElevatorCar ERROR char[" + Id(refChar) + "] not in car??");
    }
    if (refChar.moveState != TowerCharacterMoveState::INSIDE_BUILDING) {
        throw TowerError("ExecuteCharExitElevatorCar ERROR char[" + Id(refChar) +
                         "] not INSIDE_BUILDING!! Is: " +
                         TowerCharacterMoveStateMethods::GetStringOfType(refChar.moveState));
    }
    // The base building may already be gone while a removed elevator sets its riders down.
    if (TowerBuildingBaseRaw* base = block.BaseBuilding()) {
        base->RemovePeopleFromBuildingInside(refChar);
    }
    car.RemoveCharFromCar(refChar);
    // The position is set before the person is told of the exit, so whatever follows from the exit
    // starts from the landing and not from where they boarded.
    refChar.currentPos = TowerCoordsFloorTile{disembarkAtFloorIndex, block.elevatorTilePos};
    refChar.OnExitedBuilding();
}

// Only marks the person and detaches them from queue, allocations and building; the object stays
// in the list until PurgeDeletedCharacters frees it. Pointers and list indices therefore stay
// valid when somebody is deleted in the middle of the people step.
void TowerCurrentMatch::DeleteCharacterDelayed(TowerCharacterRaw& refChar) {
    presentation.hasCharDeleted = true;
    // Counts a person once, even if the call is repeated before the purge.
    if (!refChar.isCharDeleted) {
        ++deletedPeopleAwaitingPurge;
    }
    // Leaves any queue as well.
    refChar.ResetCurrentGoalTarget();
    refChar.isCharDeleted = true;
    refChar.DeallocateFromAll();
    if (refChar.moveState != TowerCharacterMoveState::INSIDE_BUILDING) {
        return;
    }
    // A rider is found by looking through the cars, since the person knows only the base building
    // they are inside. They are set down at the floor the car is on at this moment.
    TowerBuildingBaseRaw* inside = refChar.GetInsideOfBuilding();
    TowerBuildingElevatorBlockRaw* block = inside ? GetElevatorBlockById(inside->ElevatorBlockId()) : nullptr;
    if (block != nullptr) {
        for (const auto& car : block->Cars()) {
            if (car->HasCharInside(refChar)) {
                ExecuteCharExitElevatorCar(*block, *car, refChar, car->currentFloorIndex);
                return;
            }
        }
        // Inside the elevator's building but in none of its cars. ExecuteCharExitBuilding would
        // throw for an elevator, so the two sides are undone by hand.
        inside->RemovePeopleFromBuildingInside(refChar);
        refChar.OnExitedBuilding();
    } else if (inside != nullptr && Holds(inside->charsInsideNow, refChar)) {
        ExecuteCharExitBuilding(*inside, refChar);
    } else {
        // No building lists this person as inside, so only their own state is left to reset.
        refChar.OnExitedBuilding();
    }
}

// Counts people by walking the list, because its size still includes those who are deleted and
// wait for the purge.
TowerMatchRunningTotals TowerCurrentMatch::GetRunningTotals() const {
    TowerMatchRunningTotals totals;
    for (const auto& c : allCharsInsideTowerList) {
        totals.peopleInside += c->isCharDeleted ? 0 : 1;
    }
    totals.totalReleased = visitorFlow.totalReleasedPeopleCount;
    totals.totalExited = totalExitedPeopleCount;
    totals.totalRevenue = totalBuildingRevenueEarned;
    return totals;
}

// Frees the deleted people, closes the gaps in one pass and returns how many went. With five
// people and numbers 1 and 3 deleted, 0, 2 and 4 move to 0, 1 and 2, and the result is 2. It must
// not run during the people step, which holds indices and a count taken at its start.
int TowerCurrentMatch::PurgeDeletedCharacters() {
    presentation.hasCharDeleted = false;
    deletedPeopleAwaitingPurge = 0;
    const auto before = allCharsInsideTowerList.size();
    // The people who stay move up the list, and their rests with them.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < before; ++i) {
        std::unique_ptr<TowerCharacterRaw>& c = allCharsInsideTowerList[i];
        if (c->isCharDeleted) {
            // The id must go while the person still exists: the map holds plain pointers, and an
            // entry left behind would point to freed memory.
            charactersInsideById.erase(c->characterId);
            c.reset();
            continue;
        }
        // The target place is never ahead of the one being read, so nobody is overwritten before
        // they have moved. Until the first gap both are the same, and the pointer's move onto
        // itself keeps it.
        c->indexInInsideList = kept;
        restUntilTickByIndex[kept] = restUntilTickByIndex[i];
        allCharsInsideTowerList[kept] = std::move(c);
        ++kept;
    }
    allCharsInsideTowerList.resize(kept);
    restUntilTickByIndex.resize(kept);
    // The places changed: the rests are planned again at the new ones.
    peopleWakeSchedule.Reset(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        // Only rests that reach beyond the last step's tick are planned again; one that ends at or
        // before it has nothing left to wait for.
        if (restUntilTickByIndex[i] > peopleStepTick) {
            peopleWakeSchedule.Rest(i, restUntilTickByIndex[i], peopleStepTick);
        }
    }
    return static_cast<int>(before - kept);
}

void TowerCurrentMatch::TickCharactersSimulation() {
    // By index and up to today's count: nobody joins the list during the step, and deleted people stay
    // in it until the next frame.
    const std::size_t count = allCharsInsideTowerList.size();
    const int now = simulationInfo.totalSecondsPlayed;
    // Rests were planned for the finish checks' pace, which changes with catching up; and the
    // seconds skipped are counted from the steps that ran, so a step or a tick that broke off (an
    // error stopped it) ends every rest, counted up to where it came.
    const bool hasPaceChanged =
        simulationInfo.isPausedDueToSimulation != wasPausedDueToSimulationAtPeopleStep;
    // Steps must follow each other tick by tick for rests to hold: after a step at 100, one at 101
    // keeps them, while one at 103 ends them all.
    if (hasPaceChanged || isPeopleStepRunning || peopleStepTick != now - 1 || !isPeopleRestEnabled) {
        wasPausedDueToSimulationAtPeopleStep = simulationInfo.isPausedDueToSimulation;
        for (const auto& c : allCharsInsideTowerList) {
            c->EndRest();
        }
    }
    // Cleared only at the normal end of the step. If an exception leaves the loop it stays true,
    // and the next step sees that in the condition above.
    isPeopleStepRunning = true;
    peopleStepTick = now;
    const bool isSkippingLeftPeople = shortcuts.isSkipLeftPeopleEnabled;
    peopleWakeSchedule.WakeThoseDue(now, restUntilTickByIndex);
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        for (std::size_t i = 0; i < count; ++i) {
            if (restUntilTickByIndex[i] > now ||
                peopleWakeSchedule.IsRunning(i) != (restUntilTickByIndex[i] <= now)) {
                CheckRestIsUndisturbed(*allCharsInsideTowerList[i], now);
            }
        }
    }
    // Only the people who run are visited, in the list's order; somebody woken by a person before it
    // runs in this tick, as in a walk over everybody.
    std::size_t next = peopleWakeSchedule.NextRunning(0, count);
    while (next < count) {
        const std::size_t i = next;
        peopleStepNextIndex = i;
        // Looked up before this person runs, so that the next one can be fetched into the cache
        // meanwhile. It is a guess that waking somebody can overturn, as checked further down.
        next = peopleWakeSchedule.NextRunning(i + 1, count);
        if (restUntilTickByIndex[i] > now) {
            continue;
        }
        if (next < count) {
            TowerPrefetchObject(allCharsInsideTowerList[next].get());
        }
        // The step may wake somebody before the next one found.
        const unsigned wakesBefore = peopleWakeSchedule.WakeCount();
        TowerCharacterRaw& person = *allCharsInsideTowerList[i];
        // True means the whole tick was spent waiting at the door, and the full simulation is left
        // out for this person.
        const bool isDoorWait = person.TickWaitingAtTheDoor();
        if (isDoorWait) {
            ++quickDoorWaitSeconds;
        } else {
            person.TickSimulation();
        }
        // If person 3 wakes 5 while the next one found was 9, the search is repeated and gives 5.
        // Waking somebody at a lower index does not bring them into this tick. The check stands
        // before the door wait's early exit because it is needed after either kind of step.
        if (peopleWakeSchedule.WakeCount() != wakesBefore) {
            next = peopleWakeSchedule.NextRunning(i + 1, count);
        }
        // A second at a full door decides nothing: no rest can follow it.
        if (isDoorWait) {
            continue;
        }
        if (person.isCharDeleted && isSkippingLeftPeople) {
            // Nothing runs for somebody who left: skipped until the next frame frees it.
            restUntilTickByIndex[i] = LEFT_THE_TOWER;
            peopleWakeSchedule.Stop(i);
            continue;
        }
        if (!isPeopleRestEnabled) {
            continue;
        }
        // Without an answer the person simply stays running. With now at 100 and an answer of 105,
        // ticks 101 to 104 are skipped and the person runs again at 105, because only a rest tick
        // greater than the current one holds somebody back.
        if (const std::optional<int> until = person.GetRestUntilTick(now)) {
            person.StartRest(now);
            restUntilTickByIndex[i] = *until;
            peopleWakeSchedule.Rest(i, *until, now);
        }
    }
    // With everybody done, the index stands past the last person instead of on one.
    peopleStepNextIndex = count;
    isPeopleStepRunning = false;
}

// Compares what the step is about to skip with what the person would answer now, and reports a
// mismatch without repairing it. The people step calls it in development builds only.
void TowerCurrentMatch::CheckRestIsUndisturbed(const TowerCharacterRaw& person, int now) {
    const std::size_t index = person.indexInInsideList;
    if (peopleWakeSchedule.IsRunning(index) != (restUntilTickByIndex[index] <= now)) {
        TowerDevelopmentCheckFailed(towerGame.Platform().log,
                                    "the people step would visit a person wrongly: " + Id(person));
    }
    if (restUntilTickByIndex[person.indexInInsideList] == LEFT_THE_TOWER) {
        if (!person.isCharDeleted || person.IsResting()) {
            TowerDevelopmentCheckFailed(towerGame.Platform().log,
                                        "a person skipped as gone is still in the tower: " + Id(person));
        }
        return;
    }
    // Whatever changes a resting person from outside must end its rest first. `now` is the tick it
    // skips: it rests as if it had run at the one before.
    const std::optional<int> until = person.GetRestUntilTick(now - 1);
    // The rest worked out afresh may last longer than the planned one but not end sooner. With 105
    // planned, 108 passes, while 103 means the person would sleep through something they should
    // do.
    if (!person.IsRestUndisturbed() || !until ||
        allCharsInsideTowerList[person.indexInInsideList].get() != &person ||
        *until < restUntilTickByIndex[person.indexInInsideList]) {
        TowerDevelopmentCheckFailed(towerGame.Platform().log,
                                    "a resting person was changed without waking it: " + Id(person));
    }
}

// Id 0 stands for nobody. People marked as deleted are still found until the purge, so callers who
// need somebody present must check the mark themselves. Development builds also search the whole
// list, to prove that the map agrees with it.
TowerCharacterRaw* TowerCurrentMatch::FindCharacterById(int characterId) const {
    if (characterId == 0) {
        return nullptr;
    }
    const auto found = charactersInsideById.find(characterId);
    TowerCharacterRaw* person = found == charactersInsideById.end() ? nullptr : found->second;
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        const auto inList =
            std::find_if(allCharsInsideTowerList.begin(), allCharsInsideTowerList.end(),
                         [characterId](const auto& c) { return c->characterId == characterId; });
        if (person != (inList == allCharsInsideTowerList.end() ? nullptr : inList->get())) {
            TowerDevelopmentCheckFailed(towerGame.Platform().log, "people by id disagree with the list for " +
                                                                      std::to_string(characterId));
        }
    }
    return person;
}

// Held only when both sides agree: the spot names the person, and that person, not deleted, names
// the spot. An id left on the spot by somebody who has gone or parks elsewhere does not block it.
bool TowerCurrentMatch::IsParkingSpotHeld(const TowerBuildingBaseRaw& slot) const {
    const TowerCharacterRaw* holder = FindCharacterById(slot.lastCachedAllocatedCharId);
    return holder != nullptr && !holder->isCharDeleted && holder->allocatedParkingSpotId == slot.buildingId;
}

// Links the person and the spot in both directions, which is what IsParkingSpotHeld relies on.
// Somebody the spot already names may park on it again. The link is made before the rating, which
// concerns the allocated spot.
void TowerCurrentMatch::ExecuteCharParkingAtSlot(TowerCharacterRaw& refChar, TowerBuildingBaseRaw& slot) {
    if (slot.lastCachedAllocatedCharId != refChar.characterId && IsParkingSpotHeld(slot)) {
        throw TowerError("ExecuteCharParkingAtSlot ERROR parking slot already occupied!!");
    }
    refChar.allocatedParkingSpotId = slot.buildingId;
    slot.lastCachedAllocatedCharId = refChar.characterId;
    refChar.moveState = TowerCharacterMoveState::IDLE;
    refChar.currentPos = slot.positionCoords;
    refChar.currentGoalTarget.SetFinalTargetPos(GetRandomInitialDestForChar(), 0);
    refChar.AddRatingToAllocatedParkingSpot();
    // Starts at 1 because the person parking here takes the first place: a spot for 4 adds three
    // entries at the same coordinates, and a spot for 1 adds none.
    for (int i = 1; i < slot.currentMaxPeopleInsideBuilding; ++i) {
        visitorFlow.listExtraFakeCarSlots.push_back(slot.positionCoords);
    }
}

void TowerCurrentMatch::ExecuteDeallocateCharParking(TowerCharacterRaw& refChar) {
    if (refChar.allocatedParkingSpotId == 0) {
        return;
    }
    // The spot is released only if it still names this person; by now it may have been given to
    // somebody else, whose claim must stay. The person's own side is cleared even when the spot no
    // longer exists.
    if (TowerBuildingBaseRaw* slot = GetBuildingById(refChar.allocatedParkingSpotId);
        slot != nullptr && slot->lastCachedAllocatedCharId == refChar.characterId) {
        slot->lastCachedAllocatedCharId = 0;
    }
    refChar.allocatedParkingSpotId = 0;
}

namespace {

bool IsStairsOrEscalator(const TowerPathfindingVerticalTransportation& t) {
    return t.verticalType == TowerVerticalTransportationType::VERT_STAIRS ||
           t.verticalType == TowerVerticalTransportationType::VERT_ESCALATOR;
}

}  // namespace

// People walking to the same tile and building share one leg, built at the first request and kept
// under a packed key.
TowerCharacterMovementStepDataShared::Ptr TowerCurrentMatch::GetWalkLeg(int floorIndex, int tileIndex,
                                                                        TowerBuildingBaseRaw* building) {
    // Floor, tile and building id take 16, 16 and 32 bits: floor 2, tile 30 and building 7 give
    // 0x0002001E00000007. The narrow unsigned casts come first, or a negative tile would spread
    // its sign bits over the floor's part.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(floorIndex)) << 48) |
                              (static_cast<std::uint64_t>(static_cast<std::uint16_t>(tileIndex)) << 32) |
                              static_cast<std::uint32_t>(building != nullptr ? building->buildingId : 0);
    TowerCharacterMovementStepDataShared::Ptr& leg = walkLegsByKey[key];
    // Besides a new, empty entry this catches two places with one key, since floors or tiles 65536
    // apart look alike in 16 bits. The leg is then built anew for the place asked for.
    if (!leg || leg->baseFloorIndex != floorIndex || leg->moveToTile != tileIndex) {
        leg = TowerCharacterMovementStepDataShared::BuildMoveToSameFloor(floorIndex, tileIndex, building);
    }
    return leg;
}

// Replaces the target's steps with a route to its final position: one walk on the same floor,
// otherwise the vertical legs with a walk at the end. When a full elevator queue lies on the
// route, a way around it is sought. The attempt is counted and timed before any search, so
// failures count too.
void TowerCurrentMatch::RebuildMovementSteps(TowerCharacterRaw& refChar, bool isLastTryToReachTarget) {
    TowerCharacterTarget& target = refChar.currentGoalTarget;
    if (!target.isInitialized) {
        TowerDevelopmentCheckFailed(towerGame.Platform().log, "RebuildMovementSteps null target!");
        return;
    }
    const int now = simulationInfo.totalSecondsPlayed;
    ++target.totalPathfindingAttempts;
    target.lastPathfindingAttemptTime = now;
    target.lastPathfindingAttemptCoords = target.finalTargetCoords;
    refChar.lastPathfindingExecutedTime = now;
    if (refChar.currentPos == TowerCoordsFloorTile::NULL_COORDS ||
        target.finalTargetCoords == TowerCoordsFloorTile::NULL_COORDS) {
        throw TowerError("RebuildMovementSteps - initial[" + refChar.currentPos.ToString() + "] or final[" +
                         target.finalTargetCoords.ToString() + "] pos is NULL!! charState[" +
                         TowerCharacterStateTypeMethods::GetStringOfType(refChar.currentMajorState) +
                         "] MoveState[" + TowerCharacterMoveStateMethods::GetStringOfType(refChar.moveState) +
                         "]");
    }
    const int from = refChar.currentPos.floorIndex;
    const int to = target.finalTargetCoords.floorIndex;
    TowerBuildingBaseRaw* finalBuilding =
        target.finalTargetBuildingId != 0 ? GetBuildingById(target.finalTargetBuildingId) : nullptr;
    const auto finalWalk = [&] { return GetWalkLeg(to, target.finalTargetCoords.tileIndex, finalBuilding); };
    if (from == to) {
        target.ClearMovementSteps();
        target.AddMovementStep(finalWalk());
        target.isPendingRebuildMovements = false;
        return;
    }
    // Ends a search without a route. Only the last try at a completable goal aborts the goal as
    // unreachable; otherwise the target is reset. The time is written again afterwards, so this
    // attempt's tick stands whatever those calls did to it.
    const auto giveUp = [&] {
        if (isLastTryToReachTarget && refChar.IsCurrentGoalCompletable()) {
            refChar.AbortCurrentGoalDueToUnreachableBuildingPathfindingError();
        } else {
            refChar.ResetCurrentGoalTarget();
        }
        refChar.lastPathfindingExecutedTime = now;
    };
    constexpr TowerElevatorUserPersonType REGULAR = TowerElevatorUserPersonType::REGULAR_PERSON;
    // The paths are built in buffers kept from one person to the next; the person copies the legs.
    TowerVerticalPathLegs& path = pathBuffer;
    if (!verticalPathfinding->BuildPathFromToFloorsInto(REGULAR, from, to, nullptr, path)) {
        giveUp();
        return;
    }
    for (const auto& leg : path) {
        TowerBuildingBaseRaw* shaft = leg->buildingToEnterRaw;
        // Passes over legs that enter no elevator shaft and shafts whose queue takes people. The
        // first full shaft on the route, on whichever floor, starts the detour.
        if (shaft == nullptr || !shaft->Template().IsElevatorShaft() || shaft->CanCharacterJoinQueue()) {
            continue;
        }
        // The elevator's queue is full here: one floor by stairs the right way, else another way round.
        const bool goingUp = to > from;
        bool hasReplacement = false;
        if (const auto* transports = GetAllFloorTransportations(from)) {
            for (const TowerPathfindingVerticalTransportation& t : *transports) {
                // Stairs are listed with their lower floor. Going up from 5 keeps those based on
                // 5, and going down keeps those based elsewhere, such as on 4.
                if (!IsStairsOrEscalator(t) || (t.baseFloorIndex == from) != goingUp) {
                    continue;
                }
                // Asked once per such stairs; the last answer with legs is taken.
                if (verticalPathfinding->BuildPathFromToFloorsOnlyStairsInto(
                        REGULAR, from, goingUp ? from + 1 : from - 1, candidatePathBuffer)) {
                    // The found path is swapped aside, so a later attempt that fails can spoil
                    // only the candidate buffer.
                    std::swap(replacementPathBuffer, candidatePathBuffer);
                    hasReplacement = true;
                }
            }
        }
        if (!hasReplacement &&
            verticalPathfinding->BuildPathFromToFloorsInto(REGULAR, from, to, shaft, candidatePathBuffer)) {
            std::swap(replacementPathBuffer, candidatePathBuffer);
            hasReplacement = true;
        }
        if (!hasReplacement) {
            giveUp();
            return;
        }
        // The loop was walking the legs just swapped away, so it has to end here. The new path is
        // not examined for full queues in turn.
        std::swap(path, replacementPathBuffer);
        break;
    }
    target.ClearMovementSteps();
    for (const auto& leg : path) {
        target.AddMovementStep(leg);
    }
    // A path that stops short of the target floor gets no walk there: the person chooses again from
    // where the path ends.
    if (path.back()->verticalMoveToFloorIndex == to) {
        target.AddMovementStep(finalWalk());
    }
    for (TowerVerticalPathLegs* buffer : {&pathBuffer, &replacementPathBuffer, &candidatePathBuffer}) {
        buffer->clear();
    }
    target.isPendingRebuildMovements = false;
}
