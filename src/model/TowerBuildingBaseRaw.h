#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"
#include "model/TowerBuildingMechanicsBase.h"

class TowerBuildingTemplate;
class TowerCharacterRaw;
struct TowerModuleLevelTemplate;
class TowerModelContext;
class TowerSaveDataBuildingRaw;

// One placed building of a match. The building cache owns it; others refer to it by id or through
// the cache, whose containers and floors drop it in the same step that frees it.
class TowerBuildingBaseRaw {
  public:
    static constexpr float MIN_CONSTRUCTION_TIME_FOR_PROGRESS = 0.00001f;
    static constexpr int PARKING_DISTANCE_NOT_COMPUTED = 999'999;

    TowerBuildingBaseRaw(TowerModelContext& refMatch, int newBuildingId,
                         const TowerBuildingTemplate& refTemplate, TowerCoordsFloorTile coordinates,
                         float constructionTimeSeconds, int creationHourIndex);
    virtual ~TowerBuildingBaseRaw() = default;
    TowerBuildingBaseRaw(const TowerBuildingBaseRaw&) = delete;
    TowerBuildingBaseRaw& operator=(const TowerBuildingBaseRaw&) = delete;

    // --- Life cycle (called by the match) ---
    virtual void OnConstructionFinished();
    void OnModuleUpgradeStarted();
    void OnModuleUpgradeFinished(int moduleIndex);
    void RecalculateAllCachedVars();

    // --- Saving: nothing for a deleted building or a tile piece the match recreates ---
    std::optional<TowerSaveDataBuildingRaw> BuildSaveDataBuildings(int matchId) const;

    // --- Queries ---
    bool IsBuildingOrUpgradingModule() const {
        return baseConstructionTimeLeftSecs > 0.0f || moduleBeingUpgradedTimeLeftSecs > 0.0f;
    }
    bool IsUnderBaseConstruction() const { return baseConstructionTimeLeftSecs > 0.0f; }
    bool IsTotallyEmpty() const { return charsInsideNow.empty(); }
    bool HasPosition() const { return positionCoords != TowerCoordsFloorTile::NULL_COORDS; }
    bool Deleted() const { return isDeleted; }
    void SetDeleted(bool value);
    int ElevatorBlockId() const { return elevatorBlockId; }
    void SetElevatorBlockId(int blockId);
    std::optional<TowerVerticalTransportationType> GetVerticalTransportationType() const;
    float GetCurrentAccumulatedBonusFactorForBonusType(TowerModuleBonusType bonusType) const;
    int GetCurrentAccumulatedBonusPercentForBonusType(TowerModuleBonusType bonusType) const;
    double GetCurrentRevenuePerPersonPerSimHour() const;
    double GetCurrentRevenuePerPersonPerRealMinute() const;
    float GetCachedLastDayRating();
    void SetLastRatingFactor(float value) { lastRatingFactor = value; }
    // The match asks for it at every new sim quarter hour.
    void RefreshObservedRating();
    std::string ToString() const;  // "TYPE[..]_ID[..]_POS[..]"
    const TowerBuildingTemplate& Template() const { return *buildingTemplate; }
    const std::string& TypeCode() const;
    TowerBuildingInnerMechanicsType InnerType() const;
    bool IsOfCode(std::string_view code) const { return TypeCode() == code; }

    // --- Queue and occupancy ---
    bool CanCharacterJoinQueue() {
        if (!cachedCanCharacterJoinQueue) {
            cachedCanCharacterJoinQueue = RebuildCanCharacterJoinQueue();
        }
        return *cachedCanCharacterJoinQueue;
    }
    void InvalidateCanCharacterJoinQueue() { cachedCanCharacterJoinQueue.reset(); }
    // True when the per-second step would do nothing until the next quarter hour or until somebody
    // joins the queue or comes in.
    bool IsInnerTickIdleUntilNextQuarterHour() const;
    // Somebody just came in (the match's entering operation calls it).
    void OnCharEntered(TowerCharacterRaw& refChar);
    // The match's leaving operations: the person goes from the inside or the queue, and the queue
    // answer is asked again. Someone on the other list is an error and nothing changes.
    void RemovePeopleFromBuildingInside(TowerCharacterRaw& refChar);
    void RemovePeopleFromBuildingQueue(TowerCharacterRaw& refChar);
    // Forgets the last parked person once it no longer holds this spot (the match asks daily).
    void ClearAllocatedParkingIfApplicable();

    // The per-second step; nothing for a building without inner mechanics.
    void TickBuildingBaseSimulation();

    int buildingId = 0;
    int buildingCreationHourIndex = 0;
    std::array<int, TowerConstants::MAX_MODULES_PER_BUILDING> moduleLevelIndexArray{-1, -1, -1};
    TowerCoordsFloorTile positionCoords;
    std::vector<TowerCharacterRaw*> charsOnQueue;
    // In the order people entered, so every run walks them alike.
    std::vector<TowerCharacterRaw*> charsInsideNow;
    // Kind-specific behaviour; none for a template without inner mechanics.
    std::unique_ptr<TowerBuildingMechanicsBase> innerMechanics;
    int moduleBeingUpgradedIndex = -1;
    float moduleBeingUpgradedTimeLeftSecs = -1.0f;
    float baseConstructionTimeLeftSecs = 0.0f;
    float totalConstructionTimeSecs = 0.0f;
    int currentModuleLevelsSum = 0;
    int currentMaxPeopleInsideBuilding = 0;
    int currentBuildingStarLevel = 0;
    float lastRatingFactor = 0.0f;
    float lastCachedObservedRatingFactor = 0.0f;
    float cachedLastDayRating = -1.0f;
    bool isParkingReachable = false;
    int parkingDistanceTilesToExit = PARKING_DISTANCE_NOT_COMPUTED;
    float cachedTimeToTraverseStairSeconds = 10.0f;
    // The last person that parked here, by id (0 = none).
    int lastCachedAllocatedCharId = 0;
    bool isPendingRecalculateCachedVars = true;
    bool isPendingUpdateSillhouettes = true;
    std::optional<bool> cachedCanCharacterJoinQueue;
    int numRareCaseLogMessages = 0;
    // All revenue this building has earned in the match.
    double totalRevenueEarned = 0.0;

  protected:
    TowerModelContext& match;

  private:
    bool RebuildCanCharacterJoinQueue() const;
    const TowerModuleLevelTemplate* CurrentLevelOfBonus(TowerModuleBonusType bonusType) const;
    void MarkElevatorBlockForResynch();
    void TellElevatorBlockFloorsChanged();
    void TellMechanicsModulesChanged();
    void SendWholeQueueAway();
    void AdmitOrDropQueueFront();

    const TowerBuildingTemplate* buildingTemplate;
    bool isDeleted = false;
    int elevatorBlockId = 0;
};
