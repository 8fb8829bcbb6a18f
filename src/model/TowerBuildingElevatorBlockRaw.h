#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "model/TowerElevatorCarRaw.h"

class TowerBuildingBaseRaw;
class TowerModelContext;

// One elevator: a base building without a place (type, modules, cars) and one shaft building per
// floor in one column. The block keeps what follows from them: the sorted shafts, the floors it
// serves, its capacity and rates, and its cars.
class TowerBuildingElevatorBlockRaw {
  public:
    TowerBuildingElevatorBlockRaw(TowerModelContext& match, int elevatorBlockId,
                                  TowerBuildingBaseRaw& baseBuilding);
    TowerBuildingElevatorBlockRaw(const TowerBuildingElevatorBlockRaw&) = delete;
    TowerBuildingElevatorBlockRaw& operator=(const TowerBuildingElevatorBlockRaw&) = delete;

    // The per-second step; the only place where cars are created.
    void TickSimulation();
    // Recomputes what follows from the shafts when marked; queries call it, but only the tick may add cars.
    void TickResynchAllDataIfNeeded(bool mayCreateCars = false);
    void OnFloorsStructureChanged();
    void MarkPendingResynch() { isPendingResynchAllData = true; }
    // A building of this block is being freed: no reference to it may stay behind.
    void ForgetBuilding(TowerBuildingBaseRaw& building);
    void OnElevatorBlockDeleted();

    TowerBuildingBaseRaw* GetFloorShaftByFloorIndex(int floorIndex);
    TowerBuildingBaseRaw* GetTopFloorShaft(bool onlyActiveFloors);
    TowerBuildingBaseRaw* GetBottomFloorShaft(bool onlyActiveFloors);
    const std::vector<TowerBuildingBaseRaw*>& GetBuildingShafts(bool forceResynchShafts);
    int GetCountOfFloors();
    int GetCountOfFullyBuiltFloors();
    bool IsFloorShaft(const TowerBuildingBaseRaw& building) const;
    std::string_view GetShaftBuildingCode() const;
    bool IsFloorReachable(int floorIndex);
    // The same answer as last worked out, without working it out again: what the world view reads,
    // so that drawing never moves the block's state on.
    bool WasFloorReachableAtLastResynch(int floorIndex) const;
    // The floors served, ascending.
    std::vector<int> GetServedFloors();
    int GetMaxCharsOnQueuePerFloor();
    int GetElevatorFloorsPerSecond();
    void SetClickedToCallElevator(int floorIndex);
    // Whether the building panel may offer one more floor above the top (or below the bottom).
    bool CanExpandFloorToDirection(bool isTop);
    // The base building; nothing once it is gone.
    TowerBuildingBaseRaw* BaseBuilding() const;
    const std::vector<std::unique_ptr<TowerElevatorCarRaw>>& Cars() const { return elevatorCars; }
    bool HasActiveRange() const {
        return cachedTopFloorActive != nullptr && cachedBottomFloorActive != nullptr;
    }
    // The active range's ends; -99 when there is none.
    int GetActiveBottomFloorIndex();
    int GetActiveTopFloorIndex();

    // --- Calls: a calling floor is one whose shaft queue holds somebody ---
    int GetNearestCallingFloorIndexOnDirection(int fromFloorIndex, bool isDirUp,
                                               bool onlyIfGoingOnSameDirection);
    int GetFarthestCallingFloorIndexOnDirection(int fromFloorIndex, bool isDirUp,
                                                bool onlyIfGoingOnSameDirection);
    int GetNearestCallingFloorIndex(int refFloorIndex);
    int GetFarthestCallingFloorIndex(int refFloorIndex);
    // Kept by the match's queue operations, so answering a call never walks every floor's queue.
    void OnShaftQueueJoined(int floorIndex) { ++callersPerFloor[floorIndex]; }
    void OnShaftQueueLeft(int floorIndex);
    int GetCallersOnFloor(int floorIndex) const;

    int elevatorBlockId;
    int baseBuildingId;
    bool isLargeElevator = false;
    bool isExpressElevator = false;
    int reachableFloorDeltaStep = 1;
    float maxPeopleEmbarkDisembarkPerSecond = 0.0f;
    int maxPeopleInsideCar = 5;
    int elevatorTilePos = -999;
    bool isPendingResynchAllData = true;
    bool isPendingCarsCheck = true;
    bool isDeleted = false;
    float lastClickedToCallTime = -99.0f;
    int lastClickedToCallFloorIndex = -1;
    int lastCachedTilesPerTick = -1;
    int elevatorBaseFloorIndex = -1;

  private:
    void ResynchShaftsList();
    void RecalculateTopAndBottomFloors();
    void RebuildCacheIsFloorReachable();
    void ResynchMaxPeopleInsideCar();
    void ResynchEmbarkDisembarkSpeed();
    void ResynchCreateCars();
    void CreateNewElevatorCar();
    void KeepCarsInActiveRange();
    bool IsCallingFloor(int floorIndex, bool isDirUp, bool onlyIfGoingOnSameDirection, bool anyDestination);
    int GetCallingFloorClosestOrFarthest(int refFloorIndex, bool isFarthest);

    TowerModelContext& match;
    std::vector<TowerBuildingBaseRaw*> buildingShafts;
    std::vector<std::unique_ptr<TowerElevatorCarRaw>> elevatorCars;
    std::optional<std::vector<bool>> cachedFloorsReachable;
    // People waiting on each floor's shaft queue; floors without anybody have no entry.
    std::map<int, int> callersPerFloor;
    TowerBuildingBaseRaw* cachedTopFloorOverall = nullptr;
    TowerBuildingBaseRaw* cachedBottomFloorOverall = nullptr;
    TowerBuildingBaseRaw* cachedTopFloorActive = nullptr;
    TowerBuildingBaseRaw* cachedBottomFloorActive = nullptr;
};
