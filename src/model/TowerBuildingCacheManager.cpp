/*
 * Keeps the buildings and elevator blocks of a match in owning maps, with plain pointer lists
 * beside them for lookups by id, code, inner type, goal and state. Adding a building registers it
 * on its floors first and then enters it in each index that applies. Removing walks the same
 * places and frees the object last, so the lists never outlive what they point to. Two parts work
 * lazily: building counts are redone at the first question after a change, and places in the tick
 * list are found again when an idle flag next changes. The per-second tick relies on one bit per
 * ticking building, which has to stay in step with that list's order.
 */
#include "model/TowerBuildingCacheManager.h"

#include <algorithm>
#include <bit>

#include "base/TowerError.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerFloorRaw.h"
#include "model/TowerModelContext.h"
#include "model/TowerTransportRebuildBatch.h"

namespace {

// Each list holds a building once.
void EraseFrom(TowerBuildingCacheManager::BuildingList& list, const TowerBuildingBaseRaw* building) {
    // Erasing shifts the later entries down instead of swapping in the last one, since several
    // lists promise an order. A building that is not listed is no error, so removal can try lists
    // it may never have joined.
    if (const auto found = std::find(list.begin(), list.end(), building); found != list.end()) {
        list.erase(found);
    }
}

// The list lookups return references, so an unknown code or type needs an empty list that lives as
// long as the program.
const TowerBuildingCacheManager::BuildingList EMPTY_LIST;

}  // namespace

TowerBuildingCacheManager::TowerBuildingCacheManager(TowerModelContext& match) : currentMatch(match) {}

// Defined here, where the building and elevator block types are complete: the header only declares
// them, and unique_ptr needs the full type to delete. Members go in reverse order of declaration,
// so the blocks are freed before the buildings.
TowerBuildingCacheManager::~TowerBuildingCacheManager() = default;

void TowerBuildingCacheManager::MakeSureMapListExists_BuildingCode(const std::string& buildingType) {
    mapBuildingsByCodeLists.try_emplace(buildingType);
}

// Does nothing for a template without a goal. The binary search needs a list already in floor
// order, so a building's floor must not change while it is listed. With floors 1, 3, 3, 5 in the
// list, a new building on floor 3 goes in at index 3, just before the 5.
void TowerBuildingCacheManager::AddToBuildingsByGoalCache(TowerBuildingBaseRaw& building) {
    const auto& goal = building.Template().associatedGoalType;
    if (!goal) {
        return;
    }
    auto& list = mapBuildingsByGoalLists[static_cast<std::size_t>(*goal)];
    // Ascending floor order; a new building goes after those of its own floor.
    const auto at = std::upper_bound(list.begin(), list.end(), building.positionCoords.floorIndex,
                                     [](int floor, const TowerBuildingBaseRaw* other) {
                                         return floor < other->positionCoords.floorIndex;
                                     });
    list.insert(at, &building);
}

void TowerBuildingCacheManager::RegisterOnFloors(TowerBuildingBaseRaw& building, bool isAdding) {
    // Every floor is checked before any is written, so a refusal on an upper floor never leaves the
    // building on a lower one after it is freed.
    std::vector<TowerFloorRaw*> covered;
    // positionCoords names the lowest floor: a building two tiles high placed on floor 4 covers
    // floors 4 and 5. A missing floor throws here, before anything is written.
    for (int f = 0; f < building.Template().tilesHeight; ++f) {
        const int floorIndex = building.positionCoords.floorIndex + f;
        TowerFloorRaw* floor = currentMatch.GetFloor(floorIndex);
        if (floor == nullptr) {
            throw TowerError("ERROR trying to build on locked floor: " + std::to_string(floorIndex));
        }
        if (isAdding) {
            floor->CheckCanAddBuilding(building);
        } else {
            floor->CheckCanRemoveBuilding(building);
        }
        covered.push_back(floor);
    }
    for (TowerFloorRaw* floor : covered) {
        if (isAdding) {
            floor->AddBuildingToFloor(building);
        } else {
            floor->RemoveBuilding(building);
        }
    }
}

// Both checks and the floor registration can throw while newBuilding still owns the object, so a
// refused building is freed on the way out. After success the returned reference points to the
// object the map now owns.
TowerBuildingBaseRaw& TowerBuildingCacheManager::AddBuildingToContainers(
    std::unique_ptr<TowerBuildingBaseRaw> newBuilding) {
    TowerBuildingBaseRaw& b = *newBuilding;
    const TowerBuildingTemplate& t = b.Template();
    const bool hasPosition = b.HasPosition();
    // Only the elevator type may come without a position; it then skips the floors and the request
    // for world buildings.
    if (!hasPosition && t.innerMechanicsType != TowerBuildingInnerMechanicsType::INNER_ELEVATOR) {
        throw TowerError("ERROR - new building on invalid pos!!");
    }
    // Asked before the floors are touched, because a duplicate found later would leave tiles
    // pointing to a building that never got into the map.
    if (allBuildingsMap.count(b.buildingId) != 0) {
        throw TowerError("ERROR - building id already in use: " + std::to_string(b.buildingId));
    }
    // Register on the tiles first: a refused tile leaves the cache untouched.
    if (hasPosition) {
        RegisterOnFloors(b, true);
    }
    allBuildingsMap.emplace(b.buildingId, std::move(newBuilding));
    // Ids from 1,000,000 on stay out of the array, so one huge id cannot make it grow without
    // limit; GetBuildingById asks the map for those.
    if (b.buildingId >= 0 && b.buildingId < MAX_ID_INDEXED_BY_ARRAY) {
        const auto index = static_cast<std::size_t>(b.buildingId);
        if (index >= buildingsById.size()) {
            buildingsById.resize(index + 1, nullptr);
        }
        buildingsById[index] = &b;
    }
    allBuildingsList.push_back(&b);
    // The next line uses the result of find without a test, so the list for this code must exist
    // by then.
    MakeSureMapListExists_BuildingCode(t.buildingType);
    mapBuildingsByCodeLists.find(t.buildingType)->second.push_back(&b);
    mapBuildingsByInnerLists[static_cast<std::size_t>(t.innerMechanicsType)].push_back(&b);
    AddToBuildingsByGoalCache(b);
    if (b.baseConstructionTimeLeftSecs > 0.0f) {
        allBuildingsUnderConstruction.push_back(&b);
    }
    if (t.innerMechanicsType != TowerBuildingInnerMechanicsType::INNER_NONE) {
        allBuildingsWithInner.push_back({&b, b.buildingId});
        if (b.buildingId >= 0 && b.buildingId < MAX_ID_INDEXED_BY_ARRAY) {
            const auto index = static_cast<std::size_t>(b.buildingId);
            if (index >= innerTickPositionById.size()) {
                innerTickPositionById.resize(index + 1, -1);
            }
            innerTickPositionById[index] = static_cast<int>(allBuildingsWithInner.size() - 1);
        }
        // The bit is set directly because MarkInnerTickBusy returns early when the id already
        // counts as busy, as a new id does. An id too large for the arrays also gets its bit here
        // and keeps it, so that building is visited at every tick.
        SetBusyBit(allBuildingsWithInner.size() - 1, true);
        MarkInnerTickBusy(b.buildingId);
    }
    if (!t.moduleTemplates.empty()) {
        allBuildingsWithModules.push_back(&b);
    }
    if (t.hasReporting) {
        allBuildingsWithReporting.push_back(&b);
    }
    if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_PARKING ||
        t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_CAR_RAMP) {
        currentMatch.RequestParkingReachabilityCheck();
    }
    isPendingRebuildBuildingCountCache = true;
    if (hasPosition) {
        currentMatch.RequestCreateWorldBuildings();
    }
    return b;
}

// Everything that reads the building comes before the last line, which frees it. The caller's
// reference must not be used afterwards.
void TowerBuildingCacheManager::RemoveBuildingFromContainers(TowerBuildingBaseRaw& refBuildingRaw) {
    const TowerBuildingTemplate& t = refBuildingRaw.Template();
    const bool hasPosition = refBuildingRaw.HasPosition();
    if (!hasPosition && t.innerMechanicsType != TowerBuildingInnerMechanicsType::INNER_ELEVATOR) {
        throw TowerError("ERROR - deleting building with invalid pos!!");
    }
    const auto owned = allBuildingsMap.find(refBuildingRaw.buildingId);
    // The pointer is compared as well as the id, so a different object carrying the same id cannot
    // take the owned one out.
    if (owned == allBuildingsMap.end() || owned->second.get() != &refBuildingRaw) {
        throw TowerError("ERROR - deleting a building the cache does not hold: " + refBuildingRaw.ToString());
    }
    if (hasPosition) {
        RegisterOnFloors(refBuildingRaw, false);
    }
    // A building outside any block finds none here. The block is told while the building still
    // exists.
    if (TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(refBuildingRaw.ElevatorBlockId())) {
        block->ForgetBuilding(refBuildingRaw);
    }
    EraseFrom(allBuildingsList, &refBuildingRaw);
    if (auto it = mapBuildingsByCodeLists.find(t.buildingType); it != mapBuildingsByCodeLists.end()) {
        EraseFrom(it->second, &refBuildingRaw);
    }
    EraseFrom(mapBuildingsByInnerLists[static_cast<std::size_t>(t.innerMechanicsType)], &refBuildingRaw);
    if (t.associatedGoalType) {
        EraseFrom(mapBuildingsByGoalLists[static_cast<std::size_t>(*t.associatedGoalType)], &refBuildingRaw);
    }
    EraseFrom(allBuildingsUnderConstruction, &refBuildingRaw);
    const auto withInner =
        std::find_if(allBuildingsWithInner.begin(), allBuildingsWithInner.end(),
                     [&refBuildingRaw](const InnerTickEntry& e) { return e.building == &refBuildingRaw; });
    if (withInner != allBuildingsWithInner.end()) {
        // The place is worked out before the erase, which invalidates the iterator, and the bits
        // are moved after it, because RemoveInnerTickPlace sizes them by the shortened list.
        const auto from = static_cast<std::size_t>(withInner - allBuildingsWithInner.begin());
        allBuildingsWithInner.erase(withInner);
        RemoveInnerTickPlace(from);
    }
    // Busy again, as a building new under this id would be; it has no bit any more.
    if (refBuildingRaw.buildingId >= 0 &&
        static_cast<std::size_t>(refBuildingRaw.buildingId) < isInnerTickIdleById.size()) {
        isInnerTickIdleById[static_cast<std::size_t>(refBuildingRaw.buildingId)] = 0;
    }
    EraseFrom(allBuildingsWithModules, &refBuildingRaw);
    EraseFrom(allBuildingsWithReporting, &refBuildingRaw);
    if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_CAR_RAMP) {
        currentMatch.RequestParkingReachabilityCheck();
    }
    isPendingRebuildBuildingCountCache = true;
    if (refBuildingRaw.buildingId >= 0 &&
        static_cast<std::size_t>(refBuildingRaw.buildingId) < buildingsById.size()) {
        buildingsById[static_cast<std::size_t>(refBuildingRaw.buildingId)] = nullptr;
    }
    allBuildingsMap.erase(owned);
}

int TowerBuildingCacheManager::RemoveBuildingsMarkedForDeletion() {
    // Collect first: deleting changes the list being walked.
    BuildingList marked;
    for (TowerBuildingBaseRaw* b : allBuildingsList) {
        if (b->Deleted()) {
            marked.push_back(b);
        }
    }
    // Lives until the function returns, so it spans all the deletions below.
    const TowerTransportRebuildBatch batch(currentMatch);
    for (TowerBuildingBaseRaw* b : marked) {
        currentMatch.DeleteConstructionImmediatelly(*b);
        currentMatch.RequestPlaceholdersOnEmptyTiles();
    }
    return static_cast<int>(marked.size());
}

// Keeps two records of the same fact in step: the flag by id, which IsInnerTickIdle reads, and the
// bit by place, which NextBusyInnerTickPosition reads. An unchanged flag returns before any stale
// places are looked up, so repeated calls stay cheap.
void TowerBuildingCacheManager::SetInnerTickIdle(int buildingId, bool isIdle) {
    if (buildingId < 0 || buildingId >= MAX_ID_INDEXED_BY_ARRAY) {
        return;  // Never marked idle, so always ticked.
    }
    const auto index = static_cast<std::size_t>(buildingId);
    if (index >= isInnerTickIdleById.size()) {
        // An id beyond the array already reads as busy, so only an idle mark makes the array grow.
        if (!isIdle) {
            return;
        }
        isInnerTickIdleById.resize(index + 1, 0);
    }
    const std::uint8_t flag = isIdle ? 1 : 0;
    if (isInnerTickIdleById[index] == flag) {
        return;
    }
    isInnerTickIdleById[index] = flag;
    if (areInnerTickPlacesStale) {
        FindInnerTickPlacesAgain();
    }
    // A place of -1 means the building is not in the tick list, so there is no bit to change.
    if (index < innerTickPositionById.size() && innerTickPositionById[index] >= 0) {
        SetBusyBit(static_cast<std::size_t>(innerTickPositionById[index]), !isIdle);
    }
}

// Place 70 is bit 6 of word 1. Words added by the resize start at zero, meaning idle, until their
// own bits are set.
void TowerBuildingCacheManager::SetBusyBit(std::size_t position, bool isBusy) {
    const std::size_t word = position / 64;
    if (word >= busyInnerTickBits.size()) {
        busyInnerTickBits.resize(word + 1, 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (position % 64);
    busyInnerTickBits[word] = isBusy ? busyInnerTickBits[word] | bit : busyInnerTickBits[word] & ~bit;
}

void TowerBuildingCacheManager::RemoveInnerTickPlace(std::size_t place) {
    // Every later place moves down by one, its bit with it; the places by id are found again when
    // next needed, so a change freeing many buildings walks the list once.
    const std::size_t firstWord = place / 64;
    // With 130 entries and place 66 removed, below is 3: bits 0 and 1 of word 1 (places 64 and 65)
    // stay, bit 3 (place 67) moves to bit 2, and bit 0 of word 2 (place 128) becomes bit 63 of
    // word 1 (place 127).
    const std::uint64_t below = (std::uint64_t{1} << (place % 64)) - 1;
    for (std::size_t w = firstWord; w < busyInnerTickBits.size(); ++w) {
        // Words are handled in ascending order, so the next word is still unshifted when its
        // lowest bit is taken.
        const std::uint64_t next = w + 1 < busyInnerTickBits.size() ? busyInnerTickBits[w + 1] << 63 : 0;
        const std::uint64_t shifted = (busyInnerTickBits[w] >> 1) | next;
        busyInnerTickBits[w] = w == firstWord ? (busyInnerTickBits[w] & below) | (shifted & ~below) : shifted;
    }
    // Rounds up to whole words: going from 65 entries to 64 drops the second word.
    busyInnerTickBits.resize((allBuildingsWithInner.size() + 63) / 64);
    areInnerTickPlacesStale = true;
}

void TowerBuildingCacheManager::FindInnerTickPlacesAgain() {
    areInnerTickPlacesStale = false;
    // Clearing first makes ids that left the list read -1; otherwise they would keep a place that
    // now belongs to another building.
    std::fill(innerTickPositionById.begin(), innerTickPositionById.end(), -1);
    for (std::size_t p = 0; p < allBuildingsWithInner.size(); ++p) {
        const int id = allBuildingsWithInner[p].buildingId;
        if (id >= 0 && static_cast<std::size_t>(id) < innerTickPositionById.size()) {
            innerTickPositionById[static_cast<std::size_t>(id)] = static_cast<int>(p);
        }
    }
}

std::size_t TowerBuildingCacheManager::NextBusyInnerTickPosition(std::size_t from) const {
    const std::size_t end = allBuildingsWithInner.size();
    std::size_t word = from / 64;
    if (from >= end || word >= busyInnerTickBits.size()) {
        return end;
    }
    // Masks off places before `from`: for 70 the lowest six bits of word 1 are cleared. If nothing
    // else is set there and word 2 has bit 5 as its lowest, the answer is 2 * 64 + 5 = 133.
    std::uint64_t bits = busyInnerTickBits[word] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word >= busyInnerTickBits.size()) {
            return end;
        }
        bits = busyInnerTickBits[word];
    }
    return std::min(end, word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

// Leaves the building in the other indexes, and does not mark the counts stale.
void TowerBuildingCacheManager::RemoveFromUnderConstruction(TowerBuildingBaseRaw& building) {
    EraseFrom(allBuildingsUnderConstruction, &building);
}

// Sorts the by-type list itself, so GetAllBuildingsOfInner hands out this order. Spots whose
// distance is not computed hold 999,999 and go behind nearer ones; a spot added later stands at
// the end until the next sort.
void TowerBuildingCacheManager::SortParkingSpotsByDistanceToExit() {
    auto& spots =
        mapBuildingsByInnerLists[static_cast<std::size_t>(TowerBuildingInnerMechanicsType::INNER_PARKING)];
    std::stable_sort(spots.begin(), spots.end(),
                     [](const TowerBuildingBaseRaw* a, const TowerBuildingBaseRaw* b) {
                         return a->parkingDistanceTilesToExit < b->parkingDistanceTilesToExit;
                     });
}

TowerBuildingElevatorBlockRaw& TowerBuildingCacheManager::AddElevatorBlock(
    std::unique_ptr<TowerBuildingElevatorBlockRaw> elevatorBlock) {
    TowerBuildingElevatorBlockRaw& block = *elevatorBlock;
    if (!mapElevatorBlock.emplace(block.elevatorBlockId, std::move(elevatorBlock)).second) {
        throw TowerError("ERROR - elevator block id already in use: " +
                         std::to_string(block.elevatorBlockId));
    }
    allElevatorBlocksList.push_back(&block);
    return block;
}

// The pointer leaves the list first, because erasing the map entry frees the block and ends the
// caller's reference.
void TowerBuildingCacheManager::RemoveElevatorBlock(TowerBuildingElevatorBlockRaw& elevatorBlock) {
    allElevatorBlocksList.erase(
        std::remove(allElevatorBlocksList.begin(), allElevatorBlocksList.end(), &elevatorBlock),
        allElevatorBlocksList.end());
    mapElevatorBlock.erase(elevatorBlock.elevatorBlockId);
}

TowerBuildingElevatorBlockRaw* TowerBuildingCacheManager::GetElevatorBlockById(int elevatorBlockId) const {
    const auto it = mapElevatorBlock.find(elevatorBlockId);
    return it == mapElevatorBlock.end() ? nullptr : it->second.get();
}

TowerBuildingBaseRaw* TowerBuildingCacheManager::GetBuildingByLargeId(int refBuildingId) const {
    const auto it = allBuildingsMap.find(refBuildingId);
    return it == allBuildingsMap.end() ? nullptr : it->second.get();
}

// Const because only mutable cache members change. Buildings marked deleted are still listed until
// they are freed, so they are skipped. With three of one code, one marked deleted and one with 5
// seconds of construction left, the counts are 2 in all and 1 finished.
void TowerBuildingCacheManager::RebuildBuildingCountCache() const {
    isPendingRebuildBuildingCountCache = false;
    mapAllBuildingsCount.clear();
    mapOnlyFinishedBuildingsCount.clear();
    mapAllInnerBuildingsCount.fill(0);
    mapOnlyFinishedInnerBuildingsCount.fill(0);
    for (const auto& t : currentMatch.config.GetBuildingTemplatesList()) {
        mapAllBuildingsCount[t.buildingType] = 0;
        mapOnlyFinishedBuildingsCount[t.buildingType] = 0;
    }
    for (const TowerBuildingBaseRaw* b : allBuildingsList) {
        if (b->Deleted()) {
            continue;
        }
        const auto inner = static_cast<std::size_t>(b->InnerType());
        ++mapAllBuildingsCount[b->TypeCode()];
        ++mapAllInnerBuildingsCount[inner];
        // Only base construction matters: a building whose module is being upgraded still counts
        // as finished.
        if (b->baseConstructionTimeLeftSecs <= 0.0f) {
            ++mapOnlyFinishedBuildingsCount[b->TypeCode()];
            ++mapOnlyFinishedInnerBuildingsCount[inner];
        }
    }
}

int TowerBuildingCacheManager::GetBuildingCount(std::string_view refBuildingCode,
                                                bool onlyFinishedBuildings) const {
    if (isPendingRebuildBuildingCountCache) {
        RebuildBuildingCountCache();
    }
    const auto& counts = onlyFinishedBuildings ? mapOnlyFinishedBuildingsCount : mapAllBuildingsCount;
    const auto it = counts.find(refBuildingCode);
    return it == counts.end() ? 0 : it->second;
}

// The type indexes the array directly, so it must be below INNER_TYPE_COUNT.
int TowerBuildingCacheManager::GetBuildingCountByInner(TowerBuildingInnerMechanicsType refInnerType,
                                                       bool onlyFinishedBuildings) const {
    if (isPendingRebuildBuildingCountCache) {
        RebuildBuildingCountCache();
    }
    const auto index = static_cast<std::size_t>(refInnerType);
    return onlyFinishedBuildings ? mapOnlyFinishedInnerBuildingsCount[index]
                                 : mapAllInnerBuildingsCount[index];
}

// The reference is to the live list, so adding or removing a building of this code while walking
// it invalidates the walk.
const TowerBuildingCacheManager::BuildingList& TowerBuildingCacheManager::GetAllBuildingsOfCode(
    std::string_view buildingType) const {
    const auto it = mapBuildingsByCodeLists.find(buildingType);
    return it != mapBuildingsByCodeLists.end() ? it->second : EMPTY_LIST;
}

const TowerBuildingCacheManager::BuildingList& TowerBuildingCacheManager::GetAllBuildingsOfInner(
    TowerBuildingInnerMechanicsType innerType) const {
    const auto index = static_cast<std::size_t>(innerType);
    return index < INNER_TYPE_COUNT ? mapBuildingsByInnerLists[index] : EMPTY_LIST;
}

const TowerBuildingCacheManager::BuildingList& TowerBuildingCacheManager::GetAllBuildingsOfGoal(
    TowerCharacterObjectiveType goalType) const {
    const auto index = static_cast<std::size_t>(goalType);
    return index < OBJECTIVE_COUNT ? mapBuildingsByGoalLists[index] : EMPTY_LIST;
}

// Offices are listed in the order they were added, so this is the oldest one still held, even if
// it is under construction; null when there is none.
TowerBuildingBaseRaw* TowerBuildingCacheManager::GetFirstOfficeBuildingForTutorial() const {
    const auto& offices = GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_OFFICE);
    return offices.empty() ? nullptr : offices.front();
}
