/*
 * Keeps a rolling record, hour by hour, of how visitors fared on each floor and at each building.
 * The Record methods first call MakeCurrent with the moment and then count into the ring slot
 * currentSlot; the totals add up all slots. Each building also keeps a small ring of its last
 * outcomes. Building entries are found through a number looked up by id, and the places of
 * forgotten buildings are used again.
 */
#include "core/TowerVisitorInsight.h"

#include <algorithm>

// FloorTotals sums through this operator, so a counter added to FloorCounts has to be added here
// as well or its total stays at its start value.
TowerVisitorInsight::FloorCounts& TowerVisitorInsight::FloorCounts::operator+=(const FloorCounts& other) {
    queueWaitSeconds += other.queueWaitSeconds;
    queueWaits += other.queueWaits;
    shaftWaitSeconds += other.shaftWaitSeconds;
    shaftWaits += other.shaftWaits;
    visits += other.visits;
    gaveUpOnTheWay += other.gaveUpOnTheWay;
    nothingFound += other.nothingFound;
    turnedAway += other.turnedAway;
    return *this;
}

TowerVisitorInsight::BuildingCounts& TowerVisitorInsight::BuildingCounts::operator+=(
    const BuildingCounts& other) {
    queueWaitSeconds += other.queueWaitSeconds;
    queueWaits += other.queueWaits;
    visits += other.visits;
    rides += other.rides;
    gaveUpOnTheWay += other.gaveUpOnTheWay;
    turnedAway += other.turnedAway;
    leftFull += other.leftFull;
    noWayThere += other.noWayThere;
    return *this;
}

// A negative floor count gives no floors; FloorAt then returns null for any index.
TowerVisitorInsight::TowerVisitorInsight(int floorCount)
    : floors(static_cast<std::size_t>(std::max(floorCount, 0))) {}

// Moves the ring on by one and empties the slot it lands on. Once the ring has gone round, that
// slot holds the oldest hour, so floors, buildings and objectives must all be cleared or old
// counts would mix with new ones.
void TowerVisitorInsight::StartSlot(const Moment& now) {
    const HourTag tag{now.simDay, now.simHour};
    // The first hour takes slot 0. If four hours were kept, slot 3 would be followed by 0.
    currentSlot = hasCurrentSlot ? (currentSlot + 1) % HOURS_KEPT : 0;
    hasCurrentSlot = true;
    hourTags[currentSlot] = tag;
    for (auto& floor : floors) {
        floor[currentSlot] = FloorCounts{};
    }
    for (BuildingEntry& entry : buildings) {
        entry.hours[currentSlot] = BuildingCounts{};
    }
    nothingFoundByObjective[currentSlot].fill(0);
}

// Null for a floor out of range; the Record methods then skip the floor count but still count the
// building.
TowerVisitorInsight::FloorCounts* TowerVisitorInsight::FloorAt(int floorIndex) {
    if (floorIndex < 0 || floorIndex >= static_cast<int>(floors.size())) {
        return nullptr;
    }
    return &floors[static_cast<std::size_t>(floorIndex)][currentSlot];
}

// An entry number is the index in buildings plus one, so number 1 means buildings[0]. Small ids
// are looked up directly in a table, negative and large ones in a map.
std::uint32_t TowerVisitorInsight::EntryNumberOf(int buildingId) const {
    if (buildingId >= 0 && buildingId < DIRECT_BUILDING_IDS) {
        const auto id = static_cast<std::size_t>(buildingId);
        return id < entryNumberById.size() ? entryNumberById[id] : NO_ENTRY;
    }
    const auto found = entryNumberByLargeId.find(buildingId);
    return found == entryNumberByLargeId.end() ? NO_ENTRY : found->second;
}

const TowerVisitorInsight::BuildingEntry* TowerVisitorInsight::FindBuilding(int buildingId) const {
    const std::uint32_t number = EntryNumberOf(buildingId);
    return number == NO_ENTRY ? nullptr : &buildings[number - 1];
}

TowerVisitorInsight::BuildingEntry& TowerVisitorInsight::FindOrAddBuilding(int buildingId) {
    if (const std::uint32_t number = EntryNumberOf(buildingId); number != NO_ENTRY) {
        return buildings[number - 1];
    }
    std::uint32_t index = 0;
    if (freeBuildingEntries.empty()) {
        index = static_cast<std::uint32_t>(buildings.size());
        buildings.emplace_back();
    } else {
        // A place freed by ForgetBuilding is filled before the list grows.
        index = freeBuildingEntries.back();
        freeBuildingEntries.pop_back();
        buildings[index] = BuildingEntry{};
    }
    buildings[index].buildingId = buildingId;
    if (buildingId >= 0 && buildingId < DIRECT_BUILDING_IDS) {
        const auto id = static_cast<std::size_t>(buildingId);
        if (id >= entryNumberById.size()) {
            // Id 7 in a table of 3 grows it to 8, and the ids in between are marked as having no
            // entry.
            entryNumberById.resize(id + 1, NO_ENTRY);
        }
        entryNumberById[id] = index + 1;
    } else {
        entryNumberByLargeId[buildingId] = index + 1;
    }
    return buildings[index];
}

void TowerVisitorInsight::AddOutcome(BuildingEntry& entry, TowerVisitOutcomeKind kind, int seconds,
                                     int tick) {
    entry.lastOutcomes[entry.nextOutcome] = OutcomeRecord{kind, seconds, tick};
    // With room for 3, the write position runs 0, 1, 2, 0 while the count stops at 3, so each
    // further record replaces the oldest.
    entry.nextOutcome = entry.nextOutcome + 1 == OUTCOMES_KEPT_PER_BUILDING ? 0 : entry.nextOutcome + 1;
    entry.outcomeCount += entry.outcomeCount < OUTCOMES_KEPT_PER_BUILDING ? 1 : 0;
}

void TowerVisitorInsight::OnSimHourStarted(const Moment& now) {
    MakeCurrent(now);
}

void TowerVisitorInsight::RecordQueueStayEnded(const Moment& now, const QueuePlace& place, int waitSeconds,
                                               QueueEnd end) {
    MakeCurrent(now);
    if (FloorCounts* floor = FloorAt(place.floorIndex)) {
        if (place.isElevatorShaft) {
            floor->shaftWaitSeconds += waitSeconds;
            ++floor->shaftWaits;
        } else {
            floor->queueWaitSeconds += waitSeconds;
            ++floor->queueWaits;
        }
    }
    // Id 0 stands for no building: the wait then counts for the floor alone.
    if (place.buildingId == 0) {
        return;
    }
    BuildingEntry& entry = BuildingAt(place.buildingId);
    entry.hours[currentSlot].queueWaitSeconds += waitSeconds;
    ++entry.hours[currentSlot].queueWaits;
    // Only a transport wait that ended in boarding is a ride; other endings still add to the waits
    // above.
    if (place.isTransport && end == QueueEnd::ENTERED) {
        ++entry.hours[currentSlot].rides;
        AddOutcome(entry, TowerVisitOutcomeKind::RODE_AFTER_WAIT, waitSeconds, now.tick);
    }
}

void TowerVisitorInsight::RecordVisit(const Moment& now, int floorIndex, int buildingId, bool isParking,
                                      int staySeconds) {
    MakeCurrent(now);
    if (FloorCounts* floor = FloorAt(floorIndex)) {
        ++floor->visits;
    }
    BuildingEntry& entry = BuildingAt(buildingId);
    ++entry.hours[currentSlot].visits;
    // Parking counts as a visit in the numbers, and only the outcome tells the two apart.
    AddOutcome(entry, isParking ? TowerVisitOutcomeKind::PARKED : TowerVisitOutcomeKind::VISITED, staySeconds,
               now.tick);
}

void TowerVisitorInsight::RecordTurnedAway(const Moment& now, int floorIndex, int buildingId) {
    MakeCurrent(now);
    if (FloorCounts* floor = FloorAt(floorIndex)) {
        ++floor->turnedAway;
    }
    BuildingEntry& entry = BuildingAt(buildingId);
    ++entry.hours[currentSlot].turnedAway;
    AddOutcome(entry, TowerVisitOutcomeKind::LEFT_QUEUE_FULL, 0, now.tick);
}

// The wait goes into the outcome record only; it is not added to the queue waits here, and no
// floor count changes.
void TowerVisitorInsight::RecordLeftFull(const Moment& now, int buildingId, int waitSeconds) {
    MakeCurrent(now);
    BuildingEntry& entry = BuildingAt(buildingId);
    ++entry.hours[currentSlot].leftFull;
    AddOutcome(entry, TowerVisitOutcomeKind::LEFT_BUILDING_FULL, waitSeconds, now.tick);
}

// Charged to the floor and building the visitor was heading for, not to where the trip ended.
void TowerVisitorInsight::RecordGaveUpOnTheWay(const Moment& now, int goalFloorIndex, int goalBuildingId,
                                               int tripSeconds) {
    MakeCurrent(now);
    if (FloorCounts* floor = FloorAt(goalFloorIndex)) {
        ++floor->gaveUpOnTheWay;
    }
    if (goalBuildingId == 0) {
        return;
    }
    BuildingEntry& entry = BuildingAt(goalBuildingId);
    ++entry.hours[currentSlot].gaveUpOnTheWay;
    AddOutcome(entry, TowerVisitOutcomeKind::GAVE_UP_ON_THE_WAY, tripSeconds, now.tick);
}

void TowerVisitorInsight::RecordNoWayThere(const Moment& now, int goalBuildingId) {
    MakeCurrent(now);
    if (goalBuildingId == 0) {
        return;
    }
    BuildingEntry& entry = BuildingAt(goalBuildingId);
    ++entry.hours[currentSlot].noWayThere;
    AddOutcome(entry, TowerVisitOutcomeKind::NO_WAY_THERE, 0, now.tick);
}

void TowerVisitorInsight::RecordNothingFound(const Moment& now, int floorIndex,
                                             TowerCharacterObjectiveType objective) {
    MakeCurrent(now);
    if (FloorCounts* floor = FloorAt(floorIndex)) {
        ++floor->nothingFound;
    }
    const auto index = static_cast<std::size_t>(objective);
    // A negative objective turns into a huge unsigned index, so this one test keeps out both ends.
    if (index < OBJECTIVE_TYPE_COUNT) {
        ++nothingFoundByObjective[currentSlot][index];
    }
}

void TowerVisitorInsight::ForgetBuilding(int buildingId) {
    const std::uint32_t number = EntryNumberOf(buildingId);
    if (number == NO_ENTRY) {
        return;
    }
    // The entry is blanked in place, because erasing it would shift later entries and break the
    // numbers stored for them. The lookup is cleared below, or the old id would reach whichever
    // building takes the place next.
    buildings[number - 1] = BuildingEntry{};
    freeBuildingEntries.push_back(number - 1);
    if (buildingId >= 0 && buildingId < DIRECT_BUILDING_IDS) {
        entryNumberById[static_cast<std::size_t>(buildingId)] = NO_ENTRY;
    } else {
        entryNumberByLargeId.erase(buildingId);
    }
}

TowerVisitorInsight::FloorCounts TowerVisitorInsight::FloorTotals(int floorIndex) const {
    FloorCounts total;
    if (floorIndex < 0 || floorIndex >= static_cast<int>(floors.size())) {
        return total;
    }
    for (const FloorCounts& hour : floors[static_cast<std::size_t>(floorIndex)]) {
        total += hour;
    }
    return total;
}

TowerVisitorInsight::BuildingCounts TowerVisitorInsight::BuildingTotals(int buildingId) const {
    BuildingCounts total;
    if (const BuildingEntry* entry = FindBuilding(buildingId)) {
        for (const BuildingCounts& hour : entry->hours) {
            total += hour;
        }
    }
    return total;
}

std::vector<TowerVisitorInsight::OutcomeRecord> TowerVisitorInsight::LastOutcomes(int buildingId) const {
    std::vector<OutcomeRecord> outcomes;
    const BuildingEntry* found = FindBuilding(buildingId);
    if (found == nullptr) {
        return outcomes;
    }
    const BuildingEntry& entry = *found;
    // The capacity is added before the count is subtracted, so the unsigned sum cannot drop below
    // zero. With room for 5, position 2 and 5 records give 2 as the oldest; position 2 and 2
    // records give 0.
    const std::size_t oldest =
        (entry.nextOutcome + OUTCOMES_KEPT_PER_BUILDING - entry.outcomeCount) % OUTCOMES_KEPT_PER_BUILDING;
    for (std::size_t i = 0; i < entry.outcomeCount; ++i) {
        outcomes.push_back(entry.lastOutcomes[(oldest + i) % OUTCOMES_KEPT_PER_BUILDING]);
    }
    return outcomes;
}

std::array<int, TowerVisitorInsight::OBJECTIVE_TYPE_COUNT> TowerVisitorInsight::NothingFoundByObjective()
    const {
    std::array<int, OBJECTIVE_TYPE_COUNT> total{};
    for (const auto& hour : nothingFoundByObjective) {
        for (std::size_t i = 0; i < OBJECTIVE_TYPE_COUNT; ++i) {
            total[i] += hour[i];
        }
    }
    return total;
}

std::vector<int> TowerVisitorInsight::BuildingIds() const {
    std::vector<int> ids;
    for (const BuildingEntry& entry : buildings) {
        if (entry.buildingId != 0) {
            ids.push_back(entry.buildingId);
        }
    }
    // Reused places leave the entries in no useful order, so the ids are sorted.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<TowerVisitorInsight::HourTag> TowerVisitorInsight::Hours() const {
    std::vector<HourTag> tags;
    if (!hasCurrentSlot) {
        return tags;
    }
    // Starting one past the current slot gives the oldest hour first and the current one last:
    // with four slots and slot 1 current, the order is 2, 3, 0, 1.
    for (std::size_t i = 1; i <= HOURS_KEPT; ++i) {
        const HourTag& tag = hourTags[(currentSlot + i) % HOURS_KEPT];
        if (tag.simDay >= 0 || tag.simHour >= 0) {
            tags.push_back(tag);
        }
    }
    return tags;
}
