/*
 * Runs one elevator: it derives the shaft list, active floor range, served floors, capacity and
 * speed from the buildings, steps the cars, and answers which floor is calling. Changes elsewhere
 * only set a pending mark, and the next tick or query that resynchronises rebuilds shafts, then
 * ends, then served floors, in that order because each step reads the one before. Cars are added
 * only from the block's own tick. Callers are counted per floor as people join and leave the shaft
 * queues, and the floor searches walk those counts instead of every shaft.
 */
#include "model/TowerBuildingElevatorBlockRaw.h"

#include <algorithm>
#include <cmath>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerModelContext.h"
#include "model/TowerPathfindingManager.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerDevelopmentChecks.h"
#include "platform/TowerRandom.h"

namespace {
// While the base building has this many seconds or fewer left, the block keeps marking itself, so
// that the first car follows soon after completion.
constexpr float CAR_READY_SECONDS_BEFORE_COMPLETION = 3.0f;
// The speed is drawn again when the hour modulo 5 is 3, that is at hours 3, 8, 13, 18 and 23.
constexpr int FLOORS_PER_SECOND_RESET_HOUR_MODULUS = 5;
constexpr int FLOORS_PER_SECOND_RESET_HOUR_REMAINDER = 3;
constexpr float EXPRESS_FLOORS_PER_SECOND_FACTOR = 3.0f;
constexpr float CALL_TAP_VALID_REAL_SECONDS = 1.0f;
// Far enough in the past that the age of the tap exceeds the valid second at any real time from
// zero upwards.
constexpr float CALL_TAP_CONSUMED_TIME = -999.0f;
}  // namespace

// The floor step is computed from isExpressElevator, so that member must stay declared before
// reachableFloorDeltaStep. No shafts or cars are set up here; both pending marks start as true,
// and the first tick does that work.
TowerBuildingElevatorBlockRaw::TowerBuildingElevatorBlockRaw(TowerModelContext& m, int id,
                                                             TowerBuildingBaseRaw& base)
    : elevatorBlockId(id),
      baseBuildingId(base.buildingId),
      isLargeElevator(base.Template().tilesWidth == 2),
      isExpressElevator(base.Template().verticalType ==
                        TowerVerticalTransportationType::VERT_EXPRESS_ELEVATOR),
      reachableFloorDeltaStep(isExpressElevator ? TowerConstants::EXPRESS_ELEVATOR_REACHABLE_FLOOR_STEP : 1),
      maxPeopleEmbarkDisembarkPerSecond(TowerConstants::ELEVATOR_EMBARK_DISEMBARK_PER_SECOND),
      match(m) {}

// Looks the building up by id on each call instead of keeping a pointer, so a freed base yields
// null. The block id is compared as well, so a building that does not belong to this block is not
// accepted.
TowerBuildingBaseRaw* TowerBuildingElevatorBlockRaw::BaseBuilding() const {
    TowerBuildingBaseRaw* base = match.GetBuildingById(baseBuildingId);
    return base != nullptr && base->ElevatorBlockId() == elevatorBlockId ? base : nullptr;
}

std::string_view TowerBuildingElevatorBlockRaw::GetShaftBuildingCode() const {
    return isLargeElevator ? TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE
                           : TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL;
}

// The block id alone is not enough, since the base building carries the same id without being a
// shaft.
bool TowerBuildingElevatorBlockRaw::IsFloorShaft(const TowerBuildingBaseRaw& building) const {
    return building.ElevatorBlockId() == elevatorBlockId && building.Template().IsElevatorShaft();
}

void TowerBuildingElevatorBlockRaw::TickSimulation() {
    if (isDeleted) {
        throw TowerError("ElevBlock TickSimulationSecond but isDeleted!!");
    }
    const TowerMatchSimulationInfo& info = match.SimulationInfo();
    if (info.isCurrentTickNewSimHour && info.currentHourOfDay % FLOORS_PER_SECOND_RESET_HOUR_MODULUS ==
                                            FLOORS_PER_SECOND_RESET_HOUR_REMAINDER) {
        // Only drops the cached speed; the new one is drawn when GetElevatorFloorsPerSecond is
        // next asked.
        lastCachedTilesPerTick = -1;
    }
    // Comes before the cars move, so they step with the current floors and with their positions
    // clamped to the active range.
    TickResynchAllDataIfNeeded(true);
    // By index: a car's step never adds or removes cars, but it may look the list up again.
    for (std::size_t i = 0; i < elevatorCars.size() && !isDeleted; ++i) {
        elevatorCars[i]->TickSimulationSecond();
    }
}

// Queries call this too, so it must stay cheap when nothing is marked: then only the clamping of
// the cars runs.
void TowerBuildingElevatorBlockRaw::TickResynchAllDataIfNeeded(bool mayCreateCars) {
    if (isPendingResynchAllData) {
        // Cleared before the work, not after it, because a step below may set the mark again. With
        // no shafts, RecalculateTopAndBottomFloors does so, and the next call tries once more.
        isPendingResynchAllData = false;
        lastCachedTilesPerTick = -1;
        if (TowerBuildingBaseRaw* base = BaseBuilding()) {
            base->InvalidateCanCharacterJoinQueue();
        }
        ResynchShaftsList();
        RecalculateTopAndBottomFloors();
        // The served floors follow the shafts at once, so no car or route keeps a floor that was sold.
        RebuildCacheIsFloorReachable();
        ResynchMaxPeopleInsideCar();
        ResynchEmbarkDisembarkSpeed();
        // A resync started by a query cannot add cars, so the need is noted here and met by the
        // next tick.
        isPendingCarsCheck = true;
    }
    // Only the block's own tick adds cars, so nothing walking the cars sees the list change.
    if (mayCreateCars && isPendingCarsCheck) {
        isPendingCarsCheck = false;
        ResynchCreateCars();
    }
    KeepCarsInActiveRange();
}

// Rebuilds the shafts, ends and served floors at once, so callers see the new structure without
// delay. The mark is left set for the rest: capacity, boarding rate, speed and the number of cars.
void TowerBuildingElevatorBlockRaw::OnFloorsStructureChanged() {
    ResynchShaftsList();
    RecalculateTopAndBottomFloors();
    RebuildCacheIsFloorReachable();
    isPendingResynchAllData = true;
}

// Removes each pointer this block holds to the building. The building must be marked deleted or be
// out of the buildings cache before the next resync, or ResynchShaftsList would collect it again.
void TowerBuildingElevatorBlockRaw::ForgetBuilding(TowerBuildingBaseRaw& building) {
    if (IsFloorShaft(building)) {
        // Whoever waits here is sent off first, so nobody stays on the queue of a freed shaft.
        for (TowerCharacterRaw* person : std::vector<TowerCharacterRaw*>(building.charsOnQueue)) {
            // The loop runs over a copy of the queue, so it stays valid while people are taken off
            // the original.
            match.ExecuteCharExitQueue(building, *person);
        }
        // Follows the exits, so a count they leave behind for this floor goes too.
        callersPerFloor.erase(building.positionCoords.floorIndex);
    }
    buildingShafts.erase(std::remove(buildingShafts.begin(), buildingShafts.end(), &building),
                         buildingShafts.end());
    // An active end set to null makes HasActiveRange false, so the directional searches and the
    // clamping stay away from the freed building until the ends are worked out again.
    for (TowerBuildingBaseRaw** cached : {&cachedTopFloorOverall, &cachedBottomFloorOverall,
                                          &cachedTopFloorActive, &cachedBottomFloorActive}) {
        if (*cached == &building) {
            *cached = nullptr;
        }
    }
    isPendingResynchAllData = true;
}

// The base is told first, while it can still be found. The block then counts as deleted before
// anybody is ejected, so a served-floor cache rebuilt during the ejection holds no served floor,
// and no new car can be made.
void TowerBuildingElevatorBlockRaw::OnElevatorBlockDeleted() {
    if (TowerBuildingBaseRaw* base = BaseBuilding()) {
        base->InvalidateCanCharacterJoinQueue();
    }
    cachedFloorsReachable.reset();
    isDeleted = true;
    for (auto& car : elevatorCars) {
        car->DeleteCarAndEjectPeople();
    }
    // Cars are destroyed only after all of them have let their people out.
    elevatorCars.clear();
}

// Collects this block's live shafts from the cache in floor order and keeps the base floor, from
// which the served pattern is counted, inside their range.
void TowerBuildingElevatorBlockRaw::ResynchShaftsList() {
    buildingShafts.clear();
    for (TowerBuildingBaseRaw* b : match.BuildingsCache().GetAllBuildingsOfCode(GetShaftBuildingCode())) {
        if (b->Deleted() || b->ElevatorBlockId() != elevatorBlockId) {
            continue;
        }
        if (!b->Template().IsElevatorShaft()) {
            throw TowerError("Non-shaft in shaft list!!");
        }
        buildingShafts.push_back(b);
        const TowerMatchSimulationInfo& info = match.SimulationInfo();
        // A shaft outside the tower's bounds stays in the list but does not set the column; if
        // none is inside, the earlier column remains.
        if (b->positionCoords.IsInsideTowerTemplate(info.maxTowerFloorIndex, info.maxTileIndex)) {
            elevatorTilePos = b->positionCoords.tileIndex;
        }
    }
    // Ascending order is what makes front the bottom and back the top, and what lets
    // GetFloorShaftByFloorIndex compute a position.
    std::stable_sort(buildingShafts.begin(), buildingShafts.end(), [](const auto* a, const auto* b) {
        return a->positionCoords.floorIndex < b->positionCoords.floorIndex;
    });
    // Below the minimum number of floors the base floor is left alone, so the pattern survives a
    // temporary shortage.
    if (buildingShafts.size() >= static_cast<std::size_t>(TowerConstants::ELEVATOR_MIN_FLOORS_TO_SERVE)) {
        const int bottom = buildingShafts.front()->positionCoords.floorIndex;
        const int top = buildingShafts.back()->positionCoords.floorIndex;
        if (elevatorBaseFloorIndex < 0) {
            elevatorBaseFloorIndex = bottom;
        }
        // Moving up in whole steps keeps the served floors where they were. With a step of 10,
        // base 3 and a new bottom of 15, the base goes to 13 and then 23.
        while (elevatorBaseFloorIndex < bottom) {
            elevatorBaseFloorIndex += reachableFloorDeltaStep;
        }
        // The base can end above the top after the steps or after upper floors were removed; the
        // pattern then starts anew from the bottom shaft.
        if (elevatorBaseFloorIndex > top) {
            elevatorBaseFloorIndex = bottom;
        }
    }
}

// Overall ends count every shaft, active ends only those not being built or upgraded. With shafts
// on 4 to 8 and floor 8 still being built, the overall top is 8 and the active top is 7. If all
// are being worked on, the active ends stay null.
void TowerBuildingElevatorBlockRaw::RecalculateTopAndBottomFloors() {
    cachedTopFloorOverall = cachedBottomFloorOverall = cachedTopFloorActive = cachedBottomFloorActive =
        nullptr;
    if (buildingShafts.empty()) {
        isPendingResynchAllData = true;
        return;
    }
    cachedBottomFloorOverall = buildingShafts.front();
    cachedTopFloorOverall = buildingShafts.back();
    for (auto it = buildingShafts.rbegin(); it != buildingShafts.rend(); ++it) {
        if (!(*it)->IsBuildingOrUpgradingModule()) {
            cachedTopFloorActive = *it;
            break;
        }
    }
    for (TowerBuildingBaseRaw* shaft : buildingShafts) {
        if (!shaft->IsBuildingOrUpgradingModule()) {
            cachedBottomFloorActive = shaft;
            break;
        }
    }
}

// The result is indexed by absolute floor, so it has top + 1 entries and floors above the active
// top lie outside it. Without an active range the cache stays empty, which readers treat as
// nothing served.
void TowerBuildingElevatorBlockRaw::RebuildCacheIsFloorReachable() {
    TowerLogDevelopment(match.log, "ElevBlock RebuildCacheIsFloorReachable called");
    cachedFloorsReachable.reset();
    if (cachedTopFloorActive == nullptr || cachedBottomFloorActive == nullptr) {
        return;
    }
    const int top = cachedTopFloorActive->positionCoords.floorIndex;
    const int bottom = cachedBottomFloorActive->positionCoords.floorIndex;
    std::vector<bool> served(static_cast<std::size_t>(std::max(top + 1, 0)), false);
    // A deleted block, or one with too few shafts, still gets a cache, but every entry in it is
    // false.
    const bool servesAny =
        !isDeleted &&
        buildingShafts.size() >= static_cast<std::size_t>(TowerConstants::ELEVATOR_MIN_FLOORS_TO_SERVE);
    for (int f = std::max(bottom, 0); servesAny && f <= top; ++f) {
        // Adding a hundred steps does not change the remainder. With step 10 and base 23, floor 13
        // gives 990 % 10 = 0 and is on the pattern, while floor 14 gives 1 and is not.
        const bool onPattern =
            reachableFloorDeltaStep == 1 ||
            (f + reachableFloorDeltaStep * 100 - elevatorBaseFloorIndex) % reachableFloorDeltaStep == 0;
        // The active range can contain a shaft that is being upgraded, so each floor is checked on
        // its own.
        const TowerBuildingBaseRaw* shaft = GetFloorShaftByFloorIndex(f);
        served[static_cast<std::size_t>(f)] =
            onPattern && shaft != nullptr && !shaft->Deleted() && !shaft->IsBuildingOrUpgradingModule();
    }
    cachedFloorsReachable = std::move(served);
}

// The bonus percent is used as a head count: a value of 3 lets three more people in, not three per
// cent more. Without a base building only the basic capacity applies.
void TowerBuildingElevatorBlockRaw::ResynchMaxPeopleInsideCar() {
    const int base = isLargeElevator ? TowerConstants::ELEVATOR_MAX_PEOPLE_INSIDE_BASE_LARGE
                                     : TowerConstants::ELEVATOR_MAX_PEOPLE_INSIDE_BASE_SMALL;
    const TowerBuildingBaseRaw* building = BaseBuilding();
    maxPeopleInsideCar = base + (building ? building->GetCurrentAccumulatedBonusPercentForBonusType(
                                                TowerModuleBonusType::MODBONUS_EXTRASPACE)
                                          : 0);
}

// Starts from the constant each time instead of the current rate, so repeated resyncs do not
// compound the bonus.
void TowerBuildingElevatorBlockRaw::ResynchEmbarkDisembarkSpeed() {
    const TowerBuildingBaseRaw* building = BaseBuilding();
    maxPeopleEmbarkDisembarkPerSecond =
        TowerConstants::ELEVATOR_EMBARK_DISEMBARK_PER_SECOND *
        (building
             ? building->GetCurrentAccumulatedBonusFactorForBonusType(TowerModuleBonusType::MODBONUS_SPEED)
             : 1.0f);
}

// Adds at most one car per call. CreateNewElevatorCar marks the block again, which leads to
// another check, so a block that wants three cars gets them over successive ticks. Surplus cars
// are logged and kept.
void TowerBuildingElevatorBlockRaw::ResynchCreateCars() {
    TowerBuildingBaseRaw* base = BaseBuilding();
    if (base == nullptr || isDeleted) {
        return;
    }
    if (base->IsBuildingOrUpgradingModule()) {
        // Both timers must be within the limit. With 2 seconds of construction and 0 of upgrade
        // left, the block is marked again on each check; with 10 seconds left it is not, and the
        // check rests until something else marks it.
        if (base->baseConstructionTimeLeftSecs <= CAR_READY_SECONDS_BEFORE_COMPLETION &&
            base->moduleBeingUpgradedTimeLeftSecs <= CAR_READY_SECONDS_BEFORE_COMPLETION) {
            isPendingResynchAllData = true;
        }
        return;
    }
    if (buildingShafts.empty()) {
        return;
    }
    const int wanted =
        1 + base->GetCurrentAccumulatedBonusPercentForBonusType(TowerModuleBonusType::MODBONUS_EXTRA_CAR);
    const int cars = static_cast<int>(elevatorCars.size());
    if (wanted > cars) {
        CreateNewElevatorCar();
    } else if (cars > wanted) {
        match.log.Log("ERROR - elevator should have " + std::to_string(wanted) + " but has more (" +
                      std::to_string(cars) + ") ");
    }
}

// The size before the insertion becomes the car's index, so cars are numbered 0, 1, 2 in order of
// creation.
void TowerBuildingElevatorBlockRaw::CreateNewElevatorCar() {
    if (buildingShafts.empty()) {
        return;
    }
    elevatorCars.push_back(
        std::make_unique<TowerElevatorCarRaw>(this, static_cast<int>(elevatorCars.size()), match));
    match.RequestCreateWorldElevatorCars();
    // The first car turns the block into a working connection, so transport and route caches are
    // rebuilt. Later cars do not change which floors are served.
    if (elevatorCars.size() == 1) {
        match.RebuildAllVerticalTransportationsCache();
        match.VerticalPathfinding().ResetAllCache();
    }
    isPendingResynchAllData = true;
    if (TowerBuildingBaseRaw* base = BaseBuilding()) {
        base->InvalidateCanCharacterJoinQueue();
    }
}

// The range check must come first, as both ends are dereferenced for each car.
void TowerBuildingElevatorBlockRaw::KeepCarsInActiveRange() {
    if (!HasActiveRange()) {
        return;  // no active floors: the cars wait where they are
    }
    for (auto& car : elevatorCars) {
        car->ClampToActiveRange(cachedBottomFloorActive->positionCoords.floorIndex,
                                cachedTopFloorActive->positionCoords.floorIndex);
    }
}

// Finds the shaft by its distance from the lowest one, which needs a sorted list with one shaft
// per floor: with shafts on 4 to 8, floor 6 is at position 2. It does not resynchronise, because
// RebuildCacheIsFloorReachable calls it in the middle of a resync.
TowerBuildingBaseRaw* TowerBuildingElevatorBlockRaw::GetFloorShaftByFloorIndex(int floorIndex) {
    if (buildingShafts.empty()) {
        return nullptr;
    }
    const int position = floorIndex - buildingShafts.front()->positionCoords.floorIndex;
    if (position < 0 || position >= static_cast<int>(buildingShafts.size())) {
        return nullptr;
    }
    TowerBuildingBaseRaw* shaft = buildingShafts[static_cast<std::size_t>(position)];
    // If the list does not line up with the floors, the caller gets null and not a shaft on
    // another floor.
    return shaft->positionCoords.floorIndex == floorIndex ? shaft : nullptr;
}

// May return null: with no shafts at all, or, for active floors, when every shaft is being built
// or upgraded.
TowerBuildingBaseRaw* TowerBuildingElevatorBlockRaw::GetTopFloorShaft(bool onlyActiveFloors) {
    TickResynchAllDataIfNeeded();
    return onlyActiveFloors ? cachedTopFloorActive : cachedTopFloorOverall;
}

TowerBuildingBaseRaw* TowerBuildingElevatorBlockRaw::GetBottomFloorShaft(bool onlyActiveFloors) {
    TickResynchAllDataIfNeeded();
    return onlyActiveFloors ? cachedBottomFloorActive : cachedBottomFloorOverall;
}

// Hands out the live list. A later resync clears and refills it, so a caller must not iterate over
// it while calling anything that can resynchronise the block.
const std::vector<TowerBuildingBaseRaw*>& TowerBuildingElevatorBlockRaw::GetBuildingShafts(
    bool forceResynchShafts) {
    if (forceResynchShafts) {
        isPendingResynchAllData = true;
    }
    TickResynchAllDataIfNeeded();
    return buildingShafts;
}

int TowerBuildingElevatorBlockRaw::GetCountOfFloors() {
    TickResynchAllDataIfNeeded();
    return static_cast<int>(buildingShafts.size());
}

int TowerBuildingElevatorBlockRaw::GetCountOfFullyBuiltFloors() {
    TickResynchAllDataIfNeeded();
    return static_cast<int>(
        std::count_if(buildingShafts.begin(), buildingShafts.end(),
                      [](const auto* shaft) { return !shaft->IsBuildingOrUpgradingModule(); }));
}

// Negative floors are refused before the index is cast to an unsigned type, where they would
// become huge.
bool TowerBuildingElevatorBlockRaw::IsFloorReachable(int floorIndex) {
    if (floorIndex < 0) {
        return false;
    }
    TickResynchAllDataIfNeeded();
    // The cache can be empty without a pending mark, for example when there is no active range;
    // the rebuild then leaves it empty and the answer is false.
    if (!cachedFloorsReachable) {
        RebuildCacheIsFloorReachable();
    }
    return cachedFloorsReachable && floorIndex < static_cast<int>(cachedFloorsReachable->size()) &&
           (*cachedFloorsReachable)[static_cast<std::size_t>(floorIndex)];
}

// Answers false for every floor until a first cache has been built, and may lag behind a pending
// mark.
bool TowerBuildingElevatorBlockRaw::WasFloorReachableAtLastResynch(int floorIndex) const {
    return floorIndex >= 0 && cachedFloorsReachable &&
           floorIndex < static_cast<int>(cachedFloorsReachable->size()) &&
           (*cachedFloorsReachable)[static_cast<std::size_t>(floorIndex)];
}

std::vector<int> TowerBuildingElevatorBlockRaw::GetServedFloors() {
    std::vector<int> served;
    TickResynchAllDataIfNeeded();
    if (cachedFloorsReachable) {
        for (std::size_t f = 0; f < cachedFloorsReachable->size(); ++f) {
            if ((*cachedFloorsReachable)[f]) {
                served.push_back(static_cast<int>(f));
            }
        }
    }
    return served;
}

// The limit grows with capacity and by one for each further car. Capacity 5 with one car gives 5 +
// 1 - 2 = 4 people, or 8 for an express elevator.
int TowerBuildingElevatorBlockRaw::GetMaxCharsOnQueuePerFloor() {
    TickResynchAllDataIfNeeded();
    const int limit = maxPeopleInsideCar + static_cast<int>(elevatorCars.size()) - 2;
    return isExpressElevator ? 2 * limit : limit;
}

// The drawn speed is kept, so all cars move at the same rate until a resync or one of the reset
// hours drops it. Only a positive value counts as cached.
int TowerBuildingElevatorBlockRaw::GetElevatorFloorsPerSecond() {
    if (lastCachedTilesPerTick > 0) {
        return lastCachedTilesPerTick;
    }
    const TowerBuildingBaseRaw* base = BaseBuilding();
    const float speed =
        base ? base->GetCurrentAccumulatedBonusFactorForBonusType(TowerModuleBonusType::MODBONUS_SPEED)
             : 1.0f;
    // Express speed is decided by the base building's code, whereas the floor pattern follows the
    // template's vertical type. With no base, the speed is a plain 1.
    const bool isExpressType = base != nullptr && base->IsOfCode(TowerConstants::BUILD_ELEVATOR_EXPRESS);
    const float v = speed * (isExpressType ? EXPRESS_FLOORS_PER_SECOND_FACTOR : 1.0f);
    // The fraction becomes the chance of one more floor, so the average keeps it although the
    // result is whole. A bonus factor of 1.25 on an express gives 3.75: a draw below 75 yields 4,
    // any other yields 3.
    const float whole = std::trunc(v);
    const int fractionPercent = static_cast<int>((v - whole) * 100.0f);
    int floorsPerSecond = static_cast<int>(whole);
    if (match.random.Range(0, 100) < fractionPercent) {
        ++floorsPerSecond;
    }
    lastCachedTilesPerTick = floorsPerSecond;
    return floorsPerSecond;
}

// Looks at the overall end, not the active one, so a floor still being built blocks the next until
// it is done. The match then decides about the tile directly beyond that end.
bool TowerBuildingElevatorBlockRaw::CanExpandFloorToDirection(bool isTop) {
    const TowerBuildingBaseRaw* end = isTop ? GetTopFloorShaft(false) : GetBottomFloorShaft(false);
    if (end == nullptr || end->IsBuildingOrUpgradingModule()) {
        return false;
    }
    const TowerCoordsFloorTile at{end->positionCoords.floorIndex + (isTop ? 1 : -1),
                                  end->positionCoords.tileIndex};
    return match.CanExtendElevatorOnto(GetShaftBuildingCode(), at);
}

// Uses real time, so the life of a tap does not depend on simulation speed. A newer tap replaces
// an older one.
void TowerBuildingElevatorBlockRaw::SetClickedToCallElevator(int floorIndex) {
    lastClickedToCallTime = match.realTime.GetRealtimeSinceStartup();
    lastClickedToCallFloorIndex = floorIndex;
}

int TowerBuildingElevatorBlockRaw::GetActiveBottomFloorIndex() {
    TickResynchAllDataIfNeeded();
    return cachedBottomFloorActive ? cachedBottomFloorActive->positionCoords.floorIndex : -99;
}

int TowerBuildingElevatorBlockRaw::GetActiveTopFloorIndex() {
    TickResynchAllDataIfNeeded();
    return cachedTopFloorActive ? cachedTopFloorActive->positionCoords.floorIndex : -99;
}

// Erases the entry when the count reaches zero, so the searches visit only floors with callers. A
// floor without an entry is ignored, which covers one already dropped by ForgetBuilding.
void TowerBuildingElevatorBlockRaw::OnShaftQueueLeft(int floorIndex) {
    const auto it = callersPerFloor.find(floorIndex);
    if (it != callersPerFloor.end() && --it->second <= 0) {
        callersPerFloor.erase(it);
    }
}

// Uses find because operator[] would add an entry for an empty floor.
int TowerBuildingElevatorBlockRaw::GetCallersOnFloor(int floorIndex) const {
    const auto it = callersPerFloor.find(floorIndex);
    return it == callersPerFloor.end() ? 0 : it->second;
}

// With onlyIfGoingOnSameDirection false, anybody in the queue is enough, and the other two flags
// have no effect. It leaves callersPerFloor unchanged, so the searches can call it while iterating
// over that map.
bool TowerBuildingElevatorBlockRaw::IsCallingFloor(int floorIndex, bool isDirUp,
                                                   bool onlyIfGoingOnSameDirection, bool anyDestination) {
    if (GetCallersOnFloor(floorIndex) <= 0) {
        return false;
    }
    const TowerBuildingBaseRaw* shaft = GetFloorShaftByFloorIndex(floorIndex);
    if (shaft == nullptr || shaft->charsOnQueue.empty()) {
        return false;
    }
    if (!onlyIfGoingOnSameDirection) {
        return true;
    }
    return std::any_of(
        shaft->charsOnQueue.begin(), shaft->charsOnQueue.end(), [&](const TowerCharacterRaw* person) {
            const std::optional<int> destination = person->GetVerticalDestinationFloorIndex();
            // Somebody without a vertical destination does not count here, even when any
            // destination is accepted.
            if (!destination) {
                return false;
            }
            // On floor 5 going up, a person bound for 9 counts and one bound for 3 does not,
            // unless anyDestination is set.
            return anyDestination || (isDirUp ? *destination > floorIndex : *destination < floorIndex);
        });
}

// The starting floor itself is included. Returns -1 when nobody suitable calls, when there is no
// active range, or when the start lies outside it.
int TowerBuildingElevatorBlockRaw::GetNearestCallingFloorIndexOnDirection(int from, bool isDirUp,
                                                                          bool onlyIfGoingOnSameDirection) {
    TickResynchAllDataIfNeeded();
    if (!HasActiveRange()) {
        return -1;
    }
    const int bottom = cachedBottomFloorActive->positionCoords.floorIndex;
    const int top = cachedTopFloorActive->positionCoords.floorIndex;
    if (from < bottom || from > top) {
        return -1;
    }
    // Only floors with callers are visited, nearest first.
    if (isDirUp) {
        for (auto it = callersPerFloor.lower_bound(from); it != callersPerFloor.end() && it->first <= top;
             ++it) {
            if (IsCallingFloor(it->first, true, onlyIfGoingOnSameDirection, false)) {
                return it->first;
            }
        }
    } else {
        // A reverse iterator points one entry before its base. With callers on 2, 5 and 9 and a
        // start of 5, upper_bound gives 9, so the walk begins at 5 and goes on to 2.
        for (auto it = std::make_reverse_iterator(callersPerFloor.upper_bound(from));
             it != callersPerFloor.rend() && it->first >= bottom; ++it) {
            if (IsCallingFloor(it->first, false, onlyIfGoingOnSameDirection, false)) {
                return it->first;
            }
        }
    }
    return -1;
}

// Searches from the far end of the active range back towards the start, so the first hit is the
// farthest. Unlike the nearest search, it excludes the starting floor and accepts any destination,
// since people at the far end may want to travel back.
int TowerBuildingElevatorBlockRaw::GetFarthestCallingFloorIndexOnDirection(int from, bool isDirUp,
                                                                           bool onlyIfGoingOnSameDirection) {
    TickResynchAllDataIfNeeded();
    if (!HasActiveRange()) {
        return -1;
    }
    const int bottom = cachedBottomFloorActive->positionCoords.floorIndex;
    const int top = cachedTopFloorActive->positionCoords.floorIndex;
    if (isDirUp) {
        // With callers on 2, 5 and 9, a top of 12 and a start of 4, the walk begins at 9 and would
        // stop before reaching 2.
        for (auto it = std::make_reverse_iterator(callersPerFloor.upper_bound(top));
             it != callersPerFloor.rend() && it->first > from && it->first >= bottom; ++it) {
            if (IsCallingFloor(it->first, true, onlyIfGoingOnSameDirection, true)) {
                return it->first;
            }
        }
    } else {
        for (auto it = callersPerFloor.lower_bound(bottom);
             it != callersPerFloor.end() && it->first < from && it->first <= top; ++it) {
            if (IsCallingFloor(it->first, false, onlyIfGoingOnSameDirection, true)) {
                return it->first;
            }
        }
    }
    return -1;
}

// A fresh tap takes precedence over the queues and is used up by the first search that sees it,
// nearest or farthest. The tapped floor is returned as it is, without looking at its queue.
// Otherwise all calling floors in both directions are compared, and -1 means there are none.
int TowerBuildingElevatorBlockRaw::GetCallingFloorClosestOrFarthest(int refFloorIndex, bool isFarthest) {
    TickResynchAllDataIfNeeded();
    const float now = match.realTime.GetRealtimeSinceStartup();
    if (now - lastClickedToCallTime < CALL_TAP_VALID_REAL_SECONDS) {
        lastClickedToCallTime = CALL_TAP_CONSUMED_TIME;
        return lastClickedToCallFloorIndex;
    }
    int best = -1;
    int bestDistance = 0;
    // Ascending floors and strict comparisons: ties keep the lowest floor.
    for (const auto& [floorIndex, callers] : callersPerFloor) {
        if (!IsCallingFloor(floorIndex, true, false, true)) {
            continue;
        }
        const int distance = std::abs(refFloorIndex - floorIndex);
        // A negative best means nothing has been found yet, so the first calling floor is taken at
        // any distance. With a reference of 5 and callers on 2 and 8, both are 3 away and 2 is
        // kept.
        if (best < 0 || (isFarthest ? distance > bestDistance : distance < bestDistance)) {
            best = floorIndex;
            bestDistance = distance;
        }
    }
    return best;
}

// Not a pure query: like the farthest search, it can use up a pending tap.
int TowerBuildingElevatorBlockRaw::GetNearestCallingFloorIndex(int refFloorIndex) {
    return GetCallingFloorClosestOrFarthest(refFloorIndex, false);
}

int TowerBuildingElevatorBlockRaw::GetFarthestCallingFloorIndex(int refFloorIndex) {
    return GetCallingFloorClosestOrFarthest(refFloorIndex, true);
}
