#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerMatchSimulationInfo.h"
#include "model/TowerPathfindingVerticalTransportation.h"
#include "model/TowerSimulationShortcuts.h"

class ITowerDebugLog;
class ITowerRealTimeClock;
class TowerBuildingBaseRaw;
class TowerBuildingCacheManager;
class TowerBuildingElevatorBlockRaw;
class TowerBuildingTemplate;
class TowerCharacterRaw;
class TowerConfigTextFiles;
class TowerElevatorCarRaw;
class TowerFloorRaw;
class TowerPathfindingManager;
class TowerRandom;
class TowerTowerDefsRaw;

// What buildings, elevators, cars and people see of the match they belong to: the services they draw
// from, the floors, buildings and transport caches they live in, and the few match operations they
// call. The match implements the operations; model code never sees the match itself.
class TowerModelContext {
  public:
    TowerModelContext(TowerRandom& random, ITowerDebugLog& log, ITowerRealTimeClock& realTime,
                      const TowerConfigTextFiles& config, const TowerTowerDefsRaw& towerDef);
    virtual ~TowerModelContext();
    TowerModelContext(const TowerModelContext&) = delete;
    TowerModelContext& operator=(const TowerModelContext&) = delete;

    // Plain references, so that a draw or a log line costs no dispatch on the hot path.
    TowerRandom& random;
    ITowerDebugLog& log;
    ITowerRealTimeClock& realTime;
    const TowerConfigTextFiles& config;
    // What the simulation may skip; tests switch each off to compare.
    TowerSimulationShortcuts shortcuts;

    // --- The tower and its clock ---
    const TowerTowerDefsRaw& GetTowerDef() const { return *towerDef; }
    int GroundFloorIndex() const;
    TowerMatchSimulationInfo& SimulationInfo() { return simulationInfo; }
    const TowerMatchSimulationInfo& SimulationInfo() const { return simulationInfo; }
    virtual int TotalPlayedRealSeconds() const = 0;
    virtual int UnlockedFloorIndexMin() const = 0;
    virtual int UnlockedFloorIndexMax() const = 0;
    virtual int NumRestarts() const = 0;
    virtual bool IsDoubleIncomePrizeRunning() const = 0;

    // --- Floors, buildings and transport, owned here ---
    // The built floor, or nullptr.
    TowerFloorRaw* GetFloor(int floorIndex) const;
    // The floor's transports, or nullptr for a floor outside the tower or not built.
    const std::vector<TowerPathfindingVerticalTransportation>* GetAllFloorTransportations(
        int refFloorIndex) const;
    // Every floor's transport list, now, or once when the structural change under way ends (see
    // TowerTransportRebuildBatch). The floors' objective caches are marked at once either way.
    void RebuildAllVerticalTransportationsCache();
    void BeginTransportRebuildBatch() { ++transportRebuildBatches; }
    void EndTransportRebuildBatch();
    // How many rebuilds batches have saved so far (diagnostics).
    int TransportRebuildsSaved() const { return transportRebuildsSaved; }
    TowerBuildingCacheManager& BuildingsCache() { return *buildingsCache; }
    const TowerBuildingCacheManager& BuildingsCache() const { return *buildingsCache; }
    TowerPathfindingManager& VerticalPathfinding() { return *verticalPathfinding; }
    TowerBuildingBaseRaw* GetBuildingById(int refBuildingId) const {
        return buildingsCache->GetBuildingById(refBuildingId);
    }
    TowerBuildingElevatorBlockRaw* GetElevatorBlockById(int elevatorBlockId) const;
    // The type of a block's elevator and its longest queue per floor (0 for no such block).
    std::optional<TowerVerticalTransportationType> GetElevatorTypeOfBlock(int elevatorBlockId) const;
    int GetElevatorMaxQueuePerFloor(int elevatorBlockId) const;

    // --- What changes buildings (the match keeps its unlocks, caches and views in step) ---
    virtual void OnConstructionFinished(const TowerBuildingTemplate& refBuildingTemplate) = 0;
    virtual void OnModuleUpgradeFinished(TowerBuildingBaseRaw& refBuildingBaseRaw, int moduleIndex) = 0;
    // Marks the building deleted; it leaves the lists at the start of the next frame.
    virtual void DeleteConstructionDelayed(TowerBuildingBaseRaw& refBuildingRaw) = 0;
    // Removes and frees the building now; no reference to it may be used afterwards.
    virtual void DeleteConstructionImmediatelly(TowerBuildingBaseRaw& refBuildingRaw) = 0;
    // A billboard clears the stairs it is placed over: cancelled while being built, else sold.
    virtual void RemoveStairsUnderBillboard(TowerBuildingBaseRaw& refStairs) = 0;
    // Whether one more shaft of the block's code may be built at the tile (the elevator panel's offer).
    virtual bool CanExtendElevatorOnto(std::string_view refShaftCode, TowerCoordsFloorTile refCoords) = 0;
    virtual void IncreaseCashFromRevenue(double cashEarned, TowerMoneyTransactionType refTransactionType,
                                         TowerBuildingBaseRaw& refBuilding,
                                         TowerCoordsFloorTile refPosition) = 0;
    virtual float GetRatingForLastCompleteGameDay(const TowerBuildingBaseRaw& refBuilding) const = 0;

    // --- Deferred work and notices the match serves later ---
    virtual void RequestCreateWorldBuildings() = 0;
    virtual void RequestCreateWorldElevatorCars() = 0;
    virtual void RequestParkingReachabilityCheck() = 0;
    virtual void RequestPlaceholdersOnEmptyTiles() = 0;
    virtual void NotifyFloorConstructionFinished() = 0;
    virtual void ReportError(std::string_view errorCode) = 0;

    // --- People: the only ways a person joins or leaves queues, buildings, cars and parking spots ---
    virtual void ExecuteCharEnterQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) = 0;
    virtual void ExecuteCharExitQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) = 0;
    virtual void ExecuteCharEnterBuildingFromQueue(TowerBuildingBaseRaw& building,
                                                   TowerCharacterRaw& refChar) = 0;
    // Not for elevators: riders leave through ExecuteCharExitElevatorCar.
    virtual void ExecuteCharExitBuilding(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) = 0;
    // Everybody inside leaves, then everybody queuing (a building deleted or starting an upgrade).
    virtual void ExecuteRemoveAllCharsFromBuilding(TowerBuildingBaseRaw& building) = 0;
    virtual void ExecuteCharEnterElevatorCar(TowerBuildingBaseRaw& refShaft, TowerCharacterRaw& refChar,
                                             TowerElevatorCarRaw& refCar) = 0;
    virtual void ExecuteCharExitElevatorCar(TowerBuildingElevatorBlockRaw& refBlock,
                                            TowerElevatorCarRaw& refCar, TowerCharacterRaw& refChar,
                                            int disembarkAtFloorIndex) = 0;
    virtual void ExecuteCharParkingAtSlot(TowerCharacterRaw& refChar, TowerBuildingBaseRaw& parkingSlot) = 0;
    virtual void ExecuteDeallocateCharParking(TowerCharacterRaw& refChar) = 0;
    // The spot's last parked person still holds it.
    virtual bool IsParkingSpotHeld(const TowerBuildingBaseRaw& parkingSlot) const = 0;
    // Marks the person deleted and takes it off every queue, building, car and parking spot first.
    virtual void DeleteCharacterDelayed(TowerCharacterRaw& refChar) = 0;
    // A person walked out of the tower (counted for the hourly tally).
    virtual void CountPersonExitedTower() = 0;
    // Builds the person's steps towards its final target (the path step of its walk).
    virtual void RebuildMovementSteps(TowerCharacterRaw& refChar, bool isLastTryToReachTarget) = 0;
    virtual TowerCoordsFloorTile GetRandomInitialDestForChar() = 0;
    // The last tick whose people step has passed the person at this place of the list.
    virtual int GetPeopleStepPassedTick(std::size_t listIndex) const = 0;
    virtual void OnPersonRestEnded(std::size_t listIndex) = 0;

    // --- Target search and visit outcomes ---
    // A random building serving the objective within `floorDelta` floors of `floorIndex`; nullptr if none.
    virtual TowerBuildingBaseRaw* GetRandomGoalBuildingOnFloorRange(int floorIndex, int floorDelta,
                                                                    TowerCharacterObjectiveType objective,
                                                                    TowerCoordsFloorTile avoidCoords) = 0;
    virtual TowerBuildingBaseRaw* GetEmptyBuildingForGoalOnFloorIndex(int floorIndex,
                                                                      TowerCharacterObjectiveType objective,
                                                                      TowerCoordsFloorTile avoidCoords) = 0;
    virtual float GetGoalAttemptableFactor(TowerCharacterObjectiveType refObjectiveType) = 0;
    virtual void AddTowerRatingVisitedBuilding(TowerCharacterRaw& refCharacterRaw,
                                               TowerBuildingBaseRaw& refBuildingRaw,
                                               TowerCharacterObjectiveType refObjectiveType,
                                               float finalRating) = 0;
    virtual void AddTowerRatingCantFindBuilding(TowerCharacterRaw& refCharacterRaw,
                                                TowerCharacterObjectiveType objectiveType,
                                                bool addToOutcomeStats) = 0;
    virtual void AddTowerRatingCantFindParkingSpot(TowerCharacterRaw& refCharacterRaw) = 0;

  protected:
    TowerMatchSimulationInfo simulationInfo;
    // Built floors by index (nullptr until built). The cache owns the buildings the floors point at
    // and goes first; the path cache points at transport buildings and goes before the cache.
    std::vector<std::unique_ptr<TowerFloorRaw>> floors;
    std::unique_ptr<TowerBuildingCacheManager> buildingsCache;
    std::unique_ptr<TowerPathfindingManager> verticalPathfinding;

  private:
    void RebuildPendingTransports() const;
    void BringListedElevatorsUpToDate();

    const TowerTowerDefsRaw* towerDef;
    int transportRebuildBatches = 0;
    mutable bool isTransportRebuildPending = false;
    int transportRebuildsSaved = 0;
};
