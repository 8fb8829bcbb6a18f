#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/TowerSharedEnums.h"

class TowerBuildingBaseRaw;
class TowerBuildingElevatorBlockRaw;
class TowerModelContext;

// Owns every building of a match and keeps them indexed the ways the simulation asks for them, so
// no per-tick question scans all buildings.
class TowerBuildingCacheManager {
  public:
    static constexpr std::size_t INNER_TYPE_COUNT = 13;
    static constexpr std::size_t OBJECTIVE_COUNT = 9;
    static constexpr int MAX_ID_INDEXED_BY_ARRAY = 1'000'000;
    using BuildingList = std::vector<TowerBuildingBaseRaw*>;
    // A building that ticks each second, with its id beside it so that the tick can skip it
    // without reading the building.
    struct InnerTickEntry {
        TowerBuildingBaseRaw* building;
        int buildingId;
    };

    explicit TowerBuildingCacheManager(TowerModelContext& currentMatch);
    ~TowerBuildingCacheManager();
    TowerBuildingCacheManager(const TowerBuildingCacheManager&) = delete;
    TowerBuildingCacheManager& operator=(const TowerBuildingCacheManager&) = delete;

    // Takes ownership, indexes the building and registers it on its floors' tiles.
    TowerBuildingBaseRaw& AddBuildingToContainers(std::unique_ptr<TowerBuildingBaseRaw> newBuilding);
    // Unindexes and unregisters the building, then frees it.
    void RemoveBuildingFromContainers(TowerBuildingBaseRaw& refBuildingRaw);
    // Frees every building marked deleted; returns how many.
    int RemoveBuildingsMarkedForDeletion();
    void RemoveFromUnderConstruction(TowerBuildingBaseRaw& building);
    // Orders the parking spots nearest the exit first (drivers try them in this order); equal
    // distances keep their order, so every run lists them alike.
    void SortParkingSpotsByDistanceToExit();

    TowerBuildingBaseRaw* GetBuildingById(int refBuildingId) const {
        // Ids are handed out one after another, so an array indexed by id answers this hot question;
        // the map holds any id too large for the array.
        if (refBuildingId >= 0 && static_cast<std::size_t>(refBuildingId) < buildingsById.size()) {
            return buildingsById[static_cast<std::size_t>(refBuildingId)];
        }
        return refBuildingId < MAX_ID_INDEXED_BY_ARRAY ? nullptr : GetBuildingByLargeId(refBuildingId);
    }
    // Counted again lazily after any change: the counts are a cache, so asking changes nothing visible.
    int GetBuildingCount(std::string_view refBuildingCode, bool onlyFinishedBuildings) const;
    int GetBuildingCountByInner(TowerBuildingInnerMechanicsType refInnerType,
                                bool onlyFinishedBuildings) const;
    void RebuildBuildingCountCache() const;
    void MarkCountsStale() { isPendingRebuildBuildingCountCache = true; }

    const BuildingList& GetAllBuildingsOfCode(std::string_view buildingType) const;
    const BuildingList& GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType innerType) const;
    // In ascending order of floor.
    const BuildingList& GetAllBuildingsOfGoal(TowerCharacterObjectiveType goalType) const;
    TowerBuildingBaseRaw* GetFirstOfficeBuildingForTutorial() const;

    // Elevator blocks, owned here like the buildings.
    TowerBuildingElevatorBlockRaw& AddElevatorBlock(
        std::unique_ptr<TowerBuildingElevatorBlockRaw> elevatorBlock);
    void RemoveElevatorBlock(TowerBuildingElevatorBlockRaw& elevatorBlock);
    TowerBuildingElevatorBlockRaw* GetElevatorBlockById(int elevatorBlockId) const;
    const std::vector<TowerBuildingElevatorBlockRaw*>& AllElevatorBlocks() const {
        return allElevatorBlocksList;
    }

    const BuildingList& AllBuildings() const { return allBuildingsList; }
    const BuildingList& AllBuildingsUnderConstruction() const { return allBuildingsUnderConstruction; }
    // In the order they were added, which is the order they tick.
    const std::vector<InnerTickEntry>& AllBuildingsWithInner() const { return allBuildingsWithInner; }
    // Between quarter hours most buildings' per-second step does nothing. A building whose step
    // found nothing left to do is skipped then, until something gives it work again (a queue to
    // admit, people on its stairs, cached values to recalculate).
    bool IsInnerTickIdle(int buildingId) const {
        return buildingId >= 0 && static_cast<std::size_t>(buildingId) < isInnerTickIdleById.size() &&
               isInnerTickIdleById[static_cast<std::size_t>(buildingId)] != 0;
    }
    void SetInnerTickIdle(int buildingId, bool isIdle);
    void MarkInnerTickBusy(int buildingId) { SetInnerTickIdle(buildingId, false); }
    // The first place in AllBuildingsWithInner at or after `from` whose building is not idle, or the
    // list's size when there is none: the tick visits only those, in the list's order.
    std::size_t NextBusyInnerTickPosition(std::size_t from) const;
    const BuildingList& AllBuildingsWithModules() const { return allBuildingsWithModules; }
    const BuildingList& AllBuildingsWithReporting() const { return allBuildingsWithReporting; }
    bool IsPendingRebuildBuildingCountCache() const { return isPendingRebuildBuildingCountCache; }

  private:
    TowerBuildingBaseRaw* GetBuildingByLargeId(int refBuildingId) const;
    void MakeSureMapListExists_BuildingCode(const std::string& buildingType);
    void AddToBuildingsByGoalCache(TowerBuildingBaseRaw& building);
    void RegisterOnFloors(TowerBuildingBaseRaw& building, bool isAdding);
    // The busy bits after the building at `place` left the list.
    void RemoveInnerTickPlace(std::size_t place);
    void FindInnerTickPlacesAgain();
    void SetBusyBit(std::size_t position, bool isBusy);

    TowerModelContext& currentMatch;
    std::map<int, std::unique_ptr<TowerBuildingBaseRaw>> allBuildingsMap;
    std::vector<TowerBuildingBaseRaw*> buildingsById;
    std::map<int, std::unique_ptr<TowerBuildingElevatorBlockRaw>> mapElevatorBlock;
    std::vector<TowerBuildingElevatorBlockRaw*> allElevatorBlocksList;
    BuildingList allBuildingsList;
    BuildingList allBuildingsUnderConstruction;
    std::vector<InnerTickEntry> allBuildingsWithInner;
    std::vector<std::uint8_t> isInnerTickIdleById;
    // The same flags by place in allBuildingsWithInner, a bit each and set when busy, and each
    // building's place by id (-1 for none): finding the next busy building skips 64 idle ones at once.
    std::vector<std::uint64_t> busyInnerTickBits;
    std::vector<int> innerTickPositionById;
    bool areInnerTickPlacesStale = false;
    BuildingList allBuildingsWithModules;
    BuildingList allBuildingsWithReporting;
    std::map<std::string, BuildingList, std::less<>> mapBuildingsByCodeLists;
    std::array<BuildingList, INNER_TYPE_COUNT> mapBuildingsByInnerLists;
    std::array<BuildingList, OBJECTIVE_COUNT> mapBuildingsByGoalLists;
    mutable std::map<std::string, int, std::less<>> mapAllBuildingsCount;
    mutable std::map<std::string, int, std::less<>> mapOnlyFinishedBuildingsCount;
    mutable std::array<int, INNER_TYPE_COUNT> mapAllInnerBuildingsCount{};
    mutable std::array<int, INNER_TYPE_COUNT> mapOnlyFinishedInnerBuildingsCount{};
    mutable bool isPendingRebuildBuildingCountCache = true;
};
