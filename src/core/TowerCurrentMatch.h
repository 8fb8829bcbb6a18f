#pragma once

#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "core/TowerActionRefusal.h"
#include "core/TowerBuildingFactory.h"
#include "core/TowerCanConstructElevatorOnTile.h"
#include "core/TowerCharacterObjectiveOutcome.h"
#include "core/TowerMatchAdIncome.h"
#include "core/TowerMatchClock.h"
#include "core/TowerMatchHourlyTally.h"
#include "core/TowerMatchNotificationState.h"
#include "core/TowerMatchNotifications.h"
#include "core/TowerMatchPresentationState.h"
#include "core/TowerMatchQuestState.h"
#include "core/TowerPeopleWakeSchedule.h"
#include "core/TowerQuestManager.h"
#include "core/TowerVisitorFlow.h"
#include "data/TowerReportDataBuildingPreviousHour.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerCharacterTarget.h"
#include "model/TowerFloorRaw.h"
#include "model/TowerMatchSimulationInfo.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDateTime.h"

class TowerBuildingBaseRaw;
class TowerBuildingElevatorBlockRaw;
class TowerCharacterRaw;
class TowerElevatorCarRaw;
class TowerBuildingTemplate;
struct TowerCanBuildBuildingData;
struct TowerFullTowerLayout;
class TowerGameManager;
class TowerMatchReportingManager;
class TowerPathfindingManager;
class TowerTowerDefsRaw;
class TowerSaveDataMainHeaderRaw;

// One open tower: its money, clock and (as the game grows) floors, buildings and people.
class TowerCurrentMatch final : public TowerModelContext {
  public:
    TowerCurrentMatch(TowerGameManager& towerGame, const TowerTowerDefsRaw& newTowerDef, int matchIdToUse);
    ~TowerCurrentMatch() override;

    TowerCurrentMatch(const TowerCurrentMatch&) = delete;
    TowerCurrentMatch& operator=(const TowerCurrentMatch&) = delete;

    // Fixes the clock against the wall clock and runs the tower's start.
    void StartLiveMatch();

    // --- Clock (once per frame) ---
    void UpdateTickTime();
    void AdvanceLastProcessedTimeSeconds(int secondsProcessed);
    void TickMatchTimeOneSecond();
    void FixNegativeProcessingTime(float negativeSeconds);
    bool IsPendingSimulationBlockingCommands() const { return clock.IsPausedDueToSimulation(); }

    // --- The parts the match is made of ---
    TowerMatchClock& Clock() { return clock; }
    const TowerMatchClock& Clock() const { return clock; }
    TowerMatchPresentationState& Presentation() { return presentation; }
    const TowerMatchPresentationState& Presentation() const { return presentation; }
    TowerMatchNotificationState& Notifications() { return notifications; }
    const TowerMatchNotificationState& Notifications() const { return notifications; }
    TowerMatchQuestState& Quests() { return quests; }
    const TowerMatchQuestState& Quests() const { return quests; }
    // The rules working on those states: quests, notification icons and ad income.
    TowerQuestManager& QuestManager() { return questManager; }
    const TowerQuestManager& QuestManager() const { return questManager; }
    TowerMatchNotifications& NotificationChecks() { return notificationChecks; }
    const TowerMatchNotifications& NotificationChecks() const { return notificationChecks; }
    TowerMatchAdIncome& AdIncome() { return adIncome; }
    const TowerMatchAdIncome& AdIncome() const { return adIncome; }

    // --- Money ---
    // Takes money away (a negative value); false and no change when there is not enough.
    bool SpendMoneyIfAvailable(TowerMoneyTransactionType refTransactionType, double moneyValueToSpend);
    void IncreaseCashFromRevenue(double cashEarned, TowerMoneyTransactionType refTransactionType);
    // A building's earning: also counted in the building's and the hour's revenue.
    void IncreaseCashFromRevenue(double cashEarned, TowerMoneyTransactionType refTransactionType,
                                 TowerBuildingBaseRaw& refBuilding,
                                 TowerCoordsFloorTile refPosition) override;

    // --- Floors ---
    void StartFloorConstruction(int floorIndex, bool isFree);
    bool CanStartFloorConstructionByIndex(int floorIndex, bool isFreeInitialFloor) const;
    bool CanStartFloorConstruction(bool isTopFloor) const;
    // The floor a new top or bottom floor would be: the ground floor while none is built.
    int GetNextFloorIndex(bool isTopFloor) const;
    // The next floor's price and duration, from the number of floors built so far.
    double GetNewFloorConstructionPrice() const;
    float GetNewFloorConstructionTimeSeconds() const;
    static double GetFloorConstructionPriceForBuiltFloors(int builtFloors);
    static float GetFloorConstructionTimeSecondsForBuiltFloors(int builtFloors);
    int GetTotalUnlockedFloors() const;
    float GetFloorConstructionTimeLeft(bool isTopFloor) const;
    bool IsTopOrBottomFloorUnderConstruction(bool isTopFloor) const;
    int GetTimeLeftSecondsToFinishFloorConstruction(bool isBottomFloor) const;
    bool DoesFloorExistAndIsFullyConstructed(int floorIndex) const;
    TowerBuildingBaseRaw& CreateFloorConstructionOnTile(TowerCoordsFloorTile refCoords,
                                                        float constructionTimeSecs);
    TowerBuildingBaseRaw& CreatePlaceholderOnTile(TowerCoordsFloorTile refCoords, float constructionTimeSecs);
    TowerBuildingBaseRaw& CreateLobbyOnTile(TowerCoordsFloorTile refCoords, float constructionTimeSecs);
    void UpdateCheckBuildPlaceholdsOnEmptyTiles();

    // --- Placement: may this type stand here, and if not, why (asked every frame while a ghost shows) ---
    TowerCanBuildBuildingData CheckIfCanBuildBuilding(std::string_view refBuildingCode,
                                                      TowerCoordsFloorTile refBuildingBottomLeft) const;
    bool IsBuildingPositionValidInsideTower(std::string_view code, TowerCoordsFloorTile bottomLeft) const;
    // Whether every tile the building would cover lies on the tower's floors and row, built or not.
    // Computed without overflow for any coordinates; the other checks answer false outside it, so
    // none of them adds to a coordinate far from the tower.
    bool IsBuildingFootprintInsideTowerTemplate(std::string_view code, TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPositionValidNotOverlappingBuilding(std::string_view code,
                                                       TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPositionValidNotAgainstTutorialInstruction(std::string_view code,
                                                              TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPositionValidNotFloorUnderConstruction(std::string_view code,
                                                          TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPositionValidNotTooCloseToAnotherBillboard(std::string_view code,
                                                              TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPlacementValidForLocationRestriction(std::string_view code,
                                                        TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPlacementValidNotUnconnectedRamp(std::string_view code,
                                                    TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPlacementValidForLobbyLocation(std::string_view code,
                                                  TowerCoordsFloorTile bottomLeft) const;
    bool IsBuildingPlacementValidForExistingBuildingCount(std::string_view code) const;
    int GetBuildingSizeWidth(std::string_view refBuildingCode) const;
    int GetBuildingSizeHeight(std::string_view refBuildingCode) const;
    TowerBuildingLayerType GetLayerForBuildingCode(std::string_view refBuildingCode) const;
    int GetBuildingSpriteWidthForTiling(std::string_view refBuildingCode) const;
    TowerBuildingBaseRaw* GetBuildingByCoords(TowerCoordsFloorTile refPos, bool onlyInteractableBuildings,
                                              TowerBuildingLayerType layerToSearchFirst,
                                              bool searchOtherLayer) const;
    int GetBuildingCount(std::string_view refBuildingCode, bool onlyFinishedBuildings) const {
        return buildingsCache->GetBuildingCount(refBuildingCode, onlyFinishedBuildings);
    }
    int GetBuildingCountByInner(TowerBuildingInnerMechanicsType refInnerType,
                                bool onlyFinishedBuildings) const {
        return buildingsCache->GetBuildingCountByInner(refInnerType, onlyFinishedBuildings);
    }

    // The elevator rule for an elevator type at a tile.
    TowerCanConstructElevatorOnTile CanConstructElevatorOnTile(std::string_view refBuildingCode,
                                                               TowerCoordsFloorTile refCoords) const;

    // --- Construction economy ---
    // The one way to pay a price: takes a positive price, false and no change when it is not there.
    bool SpendPriceIfAvailable(TowerMoneyTransactionType refTransactionType, double price);
    // The player's placement: checked, paid, then built; false with nothing changed when refused.
    bool TryPlaceBuilding(std::string_view refBuildingCode, TowerCoordsFloorTile refCoords);
    void CreateBuildingOnTile(std::string_view refBuildingCode, TowerCoordsFloorTile refCoords,
                              bool isFreeInitialBuilding);
    double GetConstructionPriceNewBuildingAtLocation(std::string_view newBuildingCode,
                                                     TowerCoordsFloorTile refLocation) const;
    double GetConstructionPriceNewBuildingOfTemplate(std::string_view newBuildingCode) const;
    double GetConstructionPriceNewBuildingAtLocation_CarRamp(TowerCoordsFloorTile refLocation) const;
    float GetConstructionTimeNewBuildingAtLocation_CarRamp(TowerCoordsFloorTile refLocation) const;
    float GetConstructionTimeNewBuildingAtLocation(std::string_view newBuildingCode,
                                                   TowerCoordsFloorTile refLocation) const;
    float GetConstructionTimeNewBuildingOfTemplate(std::string_view newBuildingCode) const;
    double GetConstructionPriceUpgrade(std::string_view buildingType, int refModuleIndex,
                                       int currentModuleLevelIndex) const;
    float GetConstructionTimeUpgrade(std::string_view buildingType, int refModuleIndex,
                                     int currentModuleLevelIndex) const;
    // Price and duration of a building of a template-priced type when `existingCount` of its code stand.
    double GetConstructionPriceOfTemplateWithCount(std::string_view code, int existingCount) const;
    float GetConstructionTimeOfTemplateWithCount(std::string_view code, int existingCount) const;
    // The same as it was in the report period `realHourIndex`.
    float GetConstructionTimeOfTemplateWithCount(std::string_view code, int existingCount,
                                                 int realHourIndex) const;

    // Why an upgrade of the module cannot start now; nothing when it can.
    TowerActionCheck GetModuleUpgradeRefusal(const TowerBuildingBaseRaw& refBuilding, int moduleIndex) const;
    // Pays and starts the upgrade; false with nothing spent when refused or unaffordable.
    bool StartModuleUpgrade(TowerBuildingBaseRaw& refBuilding, int moduleIndex);
    // The same for every layer-0 building of the floor of that type whose module is at that level,
    // while the money lasts; returns how many started.
    int StartModuleUpgradeOnFloor(int floorIndex, std::string_view buildingType, int moduleIndex,
                                  int currentModuleLevelIndex);
    // The buildings of the floor of that type whose module is at that level and may start an upgrade.
    std::vector<TowerBuildingBaseRaw*> GetStartableUpgradesOnFloor(int floorIndex,
                                                                   std::string_view buildingType,
                                                                   int moduleIndex,
                                                                   int currentModuleLevelIndex) const;
    int GetCountOfPossibleUpgradesOnFloor(int floorIndex, std::string_view buildingType, int moduleTypeIndex,
                                          int currentModuleLevelIndex) const;
    bool CancelBuildingConstructionAndRevertMoney(TowerBuildingBaseRaw& refBuilding);
    bool CancelModuleUpgradeAndRevertMoney(TowerBuildingBaseRaw& refBuilding);
    bool SellBuilding(TowerBuildingBaseRaw& refBuilding);
    // The refund of a running construction or upgrade (the factor itself when isFactor), never above its
    // price.
    double GetCurrentConstructionRefundValue(const TowerBuildingBaseRaw& refBuilding, bool isFactor) const;
    // The duration the running construction or upgrade was given when it started, by the rules as they
    // were then (its creation period, the floors its elevator had): what a loaded building, whose file
    // keeps only the time left, ran for.
    float GetStartedConstructionDurationSecs(const TowerBuildingBaseRaw& refBuilding) const;
    double GetBuildingSellPrice(const TowerBuildingBaseRaw& refBuilding) const;
    // Buildings of the same type placed before this one and still standing.
    int CountOlderBuildingsOfCode(const TowerBuildingBaseRaw& refBuilding) const;
    static int GetFinishNowGemsPrice(float constructionTimeLeftSeconds);
    bool AccelerateBuildingWithGems(TowerBuildingBaseRaw& refBuildingRaw);

    // --- Unlocks ---
    bool IsBuildingTypeUnlocked(std::string_view refBuildingCode) const;
    void RecalculateBuildingUnlocks();
    void AddPurchasedUnlockedBuilding(std::string_view buildingCodeToUnlock);
    int GetGemsPriceUnlockBuildingPrice(std::string_view refBuildingCode) const;
    // Pays the gem price and unlocks; false with nothing spent when already unlocked or unaffordable.
    bool UnlockBuildingWithGems(std::string_view refBuildingCode);

    // --- Elevators: where one may be placed or extended, what a floor costs, creating and selling ---
    TowerCanConstructElevatorOnTile GetElevatorCanConstructOnTileInfo(TowerCoordsFloorTile refCoords,
                                                                      std::string_view refBuildingCode) const;
    TowerCanConstructElevatorOnTile GetElevatorCanConstructOnTileInfo_New(
        TowerCoordsFloorTile refCoords, std::string_view refBuildingCode) const;
    TowerCanConstructElevatorOnTile GetElevatorCanConstructOnTileInfo_Expand(
        TowerCoordsFloorTile refCoords, std::string_view refShaftCode) const;
    bool CanCreateElevatorOnTile(std::string_view refBuildingCode, TowerCoordsFloorTile refCoords) const;
    void CreateElevatorOnTile(std::string_view refBuildingCode, TowerCoordsFloorTile refCoords,
                              bool isFreeInitialBuilding);
    TowerBuildingElevatorBlockRaw& CreateElevatorBlock(std::string_view elevBuildingType);
    TowerBuildingBaseRaw& CreateElevatorShaftForExistingBlock(
        TowerCoordsFloorTile refCoords, TowerBuildingElevatorBlockRaw& existingElevatorBlock,
        bool isFreeInitialBuilding);
    TowerBuildingElevatorBlockRaw* GetExistingElevatorBlockOnTile(TowerCoordsFloorTile refCoords) const;
    TowerBuildingElevatorBlockRaw* GetExistingElevatorBlockForNewTile(TowerCoordsFloorTile refCoords) const;
    TowerBuildingElevatorBlockRaw* GetAdjacentElevatorBlock(TowerCoordsFloorTile refLocation) const;
    double GetElevatorFloorBuildPrice(std::string_view elevatorType, int floorNumberBeingBuilt,
                                      bool isLargeElevator) const;
    float GetElevatorFloorBuildTimeSeconds(std::string_view elevatorType, int existingFloors,
                                           bool isLargeElevator) const;
    double GetConstructionPriceNewBuildingAtLocation_Elevator(std::string_view newBuildingCode,
                                                              TowerCoordsFloorTile refLocation) const;
    float GetConstructionTimeNewBuildingAtLocation_Elevator(std::string_view newBuildingCode,
                                                            TowerCoordsFloorTile refLocation) const;
    // Half of what adding the block's last floor cost (the per-floor price with one floor fewer).
    double GetElevatorFloorSellPrice(std::string_view elevatorType, int existingFloors,
                                     bool isLargeElevator) const;
    double GetElevatorFloorSellOrCancelPrice(TowerBuildingElevatorBlockRaw& elevatorBlock,
                                             bool isTopFloor) const;
    double GetWholeElevatorSellPrice(TowerBuildingElevatorBlockRaw& elevatorBlock);
    // Why the floor cannot be sold now; nothing when it can.
    TowerActionCheck GetElevatorFloorSaleRefusal(TowerBuildingBaseRaw& refFloorShaft) const;
    TowerActionCheck GetWholeElevatorSaleRefusal(TowerBuildingElevatorBlockRaw& elevatorBlock) const;
    bool SellElevatorFloor(TowerBuildingBaseRaw& refFloorShaft, bool forceDeleteIfUnderConstruction);
    bool SellWholeElevator(TowerBuildingElevatorBlockRaw& refElevatorBlock);
    void DeleteElevatorBlock(TowerBuildingElevatorBlockRaw& elevatorBlock);

    // --- The tower's starting pieces, built free and finished at once ---
    void RunTowerInitializationScript();
    void AddInitialFreeFloor(int floorIndex);
    void AddInitialFreeBuilding(std::string_view buildingCode, int floorIndex, int tileIndex);
    void AddInitialFreeElevatorShaft(std::string_view buildingCode, int floorIndex, int tileIndex);
    // Builds every floor and every piece of a layout the same way; false with the reason when a
    // piece cannot stand where the layout puts it.
    bool BuildFullTowerLayout(const TowerFullTowerLayout& layout, std::string& refusal);

    // --- Buildings ---
    int IncrementAndGetBuildingId() { return ++lastUsedBuildingId; }
    int IncrementAndGetCharacterId() { return ++lastUsedCharacterId; }
    int IncrementAndGetElevatorBlockId() { return ++lastUsedElevatorBlockId; }
    TowerBuildingFactory& BuildingFactory() { return *buildingFactory; }
    void OnConstructionFinished(const TowerBuildingTemplate& refBuildingTemplate) override;
    void OnModuleUpgradeFinished(TowerBuildingBaseRaw& refBuildingBaseRaw, int moduleIndex) override;
    void OnConstructionDeleted(const TowerBuildingTemplate& refBuildingTemplate);
    // Marks the building deleted; it leaves the lists at the start of the next frame.
    void DeleteConstructionDelayed(TowerBuildingBaseRaw& refBuildingRaw) override;
    // Removes and frees the building now; no reference to it may be used afterwards.
    void DeleteConstructionImmediatelly(TowerBuildingBaseRaw& refBuildingRaw) override;
    // What the match screen does at the start of every frame before the clock: purge deleted
    // buildings, fill empty tiles, then grow the ad income by its 20 s blocks.
    void RunFrameStartHousekeeping();

    // --- People: the only ways a person joins or leaves queues, buildings and elevator cars ---
    // A new person inside the tower, owned by the match.
    TowerCharacterRaw& AddNewCharacterInsideTower(TowerPeopleSourceType sourceType);
    void ExecuteCharEnterQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) override;
    void ExecuteCharExitQueue(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) override;
    void ExecuteCharEnterBuildingFromQueue(TowerBuildingBaseRaw& building,
                                           TowerCharacterRaw& refChar) override;
    // Not for elevators: riders leave through ExecuteCharExitElevatorCar.
    void ExecuteCharExitBuilding(TowerBuildingBaseRaw& building, TowerCharacterRaw& refChar) override;
    // Everybody inside leaves, then everybody queuing (a building deleted or starting an upgrade).
    void ExecuteRemoveAllCharsFromBuilding(TowerBuildingBaseRaw& building) override;
    void ExecuteCharEnterElevatorCar(TowerBuildingBaseRaw& refShaft, TowerCharacterRaw& refChar,
                                     TowerElevatorCarRaw& refCar) override;
    void ExecuteCharExitElevatorCar(TowerBuildingElevatorBlockRaw& refBlock, TowerElevatorCarRaw& refCar,
                                    TowerCharacterRaw& refChar, int disembarkAtFloorIndex) override;
    void ExecuteCharParkingAtSlot(TowerCharacterRaw& refChar, TowerBuildingBaseRaw& parkingSlot) override;
    void ExecuteDeallocateCharParking(TowerCharacterRaw& refChar) override;
    // The spot's last parked person still holds it.
    bool IsParkingSpotHeld(const TowerBuildingBaseRaw& parkingSlot) const override;
    // A person inside the tower by id, or nullptr.
    TowerCharacterRaw* FindCharacterById(int characterId) const;
    // The one way into the list of people inside, so that finding them by id stays right.
    TowerCharacterRaw& AddCharacterToInsideList(std::unique_ptr<TowerCharacterRaw> person);
    // The last tick whose people step has passed the person at this place of the list: the seconds
    // a resting person has skipped count up to it.
    int GetPeopleStepPassedTick(std::size_t listIndex) const override {
        return listIndex < peopleStepNextIndex ? peopleStepTick : peopleStepTick - 1;
    }
    void OnPersonRestEnded(std::size_t listIndex) override;
    // Development builds: a person skipped as resting is still as it was when it began to rest.
    void CheckRestIsUndisturbed(const TowerCharacterRaw& person, int now);
    // Marks the person deleted and takes it off every queue, building, car and parking spot first.
    void DeleteCharacterDelayed(TowerCharacterRaw& refChar) override;
    // What the world view does at the start of a frame: frees every person marked deleted.
    int PurgeDeletedCharacters();
    // Builds the person's steps towards its final target (the path step of its walk).
    void RebuildMovementSteps(TowerCharacterRaw& refChar, bool isLastTryToReachTarget) override;
    // The shared walk to a tile (and into the building there): made once, kept until a building goes.
    TowerCharacterMovementStepDataShared::Ptr GetWalkLeg(int floorIndex, int tileIndex,
                                                         TowerBuildingBaseRaw* buildingToEnter);
    // Every person's per-second step, after buildings and elevators.
    void TickCharactersSimulation();

    // --- Target search for a person's objective ---
    // A random building serving the objective within `floorDelta` floors of `floorIndex`; nullptr if none.
    TowerBuildingBaseRaw* GetRandomGoalBuildingOnFloorRange(int floorIndex, int floorDelta,
                                                            TowerCharacterObjectiveType objective,
                                                            TowerCoordsFloorTile avoidCoords) override;
    TowerBuildingBaseRaw* GetEmptyBuildingForGoalOnFloorIndex(int floorIndex,
                                                              TowerCharacterObjectiveType objective,
                                                              TowerCoordsFloorTile avoidCoords) override;

    // Every building's per-second step (one step of the tick).
    void TickBuildingInnerMechanics();

    // --- Visitor flow: who comes, when, and how they are let in ---
    TowerVisitorFlow& VisitorFlow() { return visitorFlow; }
    const TowerVisitorFlow& VisitorFlow() const { return visitorFlow; }
    TowerCoordsFloorTile GetRandomInitialDestForChar() override;
    const TowerMatchHourlyTally& HourlyTally() const { return hourlyTally; }
    TowerMatchRunningTotals GetRunningTotals() const;
    // People inside the tower, without those deleted and waiting to be freed at the next frame.
    int CountPeopleInsideTower() const {
        return static_cast<int>(allCharsInsideTowerList.size()) - deletedPeopleAwaitingPurge;
    }

    // --- Visit outcomes, goal availability and parking reachability ---
    void AddTowerRatingVisitedBuilding(TowerCharacterRaw& refCharacterRaw,
                                       TowerBuildingBaseRaw& refBuildingRaw,
                                       TowerCharacterObjectiveType refObjectiveType,
                                       float finalRating) override;
    void AddTowerRatingCantFindBuilding(TowerCharacterRaw& refCharacterRaw,
                                        TowerCharacterObjectiveType objectiveType,
                                        bool addToOutcomeStats) override;
    void AddTowerRatingCantFindParkingSpot(TowerCharacterRaw& refCharacterRaw) override;
    void AddCharOutcomeStatsToMap(const TowerCharacterObjectiveOutcome& elemCharOutcome);
    void RemoveOldObjectiveOutcomes(bool isRemoveAll);
    std::optional<TowerCharacterObjectiveOutcome> GetLargestMissingBuildingObjectiveType() const;
    float GetGoalAttemptableFactor(TowerCharacterObjectiveType refObjectiveType) override;
    void TickRefreshReachabilityOfParkingSlotsIfNeeded();
    void MarkAllParkingBuildingsOnFloorAsReachable(int floorIndex, bool isCurrentFloorReachable);
    bool HasReachableCarRampOnFloor(int floorIndex) const;
    TowerBuildingBaseRaw* GetBestCarRampOnFloorWithAccessToUpperFloor(int floorIndex) const;
    void CalculateAllParkingBuildingsDistancesToRamp(int floorIndex,
                                                     TowerBuildingBaseRaw* bestCarRampOnFloor);

    // --- Match reporting: the report questions about one building, answered by the reporting ---
    TowerMatchReportingManager& MatchReporting() { return *matchReporting; }
    double GetReportAverage12hBuildingRevenue(const TowerBuildingBaseRaw& refBuilding) const;
    float GetReportAverage12hBuildingPeopleInsideCount(const TowerBuildingBaseRaw& refBuilding) const;
    float GetReportAverage12hBuildingRatingFactor(const TowerBuildingBaseRaw& refBuilding) const;
    std::vector<TowerReportDataBuildingPreviousHour> GetBuildingReportPreviousDays(
        const TowerBuildingBaseRaw& refBuilding) const;
    float GetRatingForLastCompleteGameDay(const TowerBuildingBaseRaw& refBuilding) const override;
    double GetBuildingLastCompleteDayRevenue(const TowerBuildingBaseRaw& refBuilding) const;

    // Add through AddCharacterToInsideList and remove through PurgeDeletedCharacters only.
    std::vector<std::unique_ptr<TowerCharacterRaw>> allCharsInsideTowerList;
    // The same people by id: parking checks ask for a spot's driver many times a second.
    std::unordered_map<int, TowerCharacterRaw*> charactersInsideById;
    // Beside each person of the list: the first tick it runs again after a rest (0: every tick;
    // LEFT_THE_TOWER: never, it is only waiting to be freed).
    static constexpr int LEFT_THE_TOWER = std::numeric_limits<int>::max();
    std::vector<int> restUntilTickByIndex;
    // The same rests as the people step visits them: who runs in a tick.
    TowerPeopleWakeSchedule peopleWakeSchedule;
    // Seconds waited at full doors in a few steps (diagnostics).
    long long quickDoorWaitSeconds = 0;
    // Where the people step is: the tick it runs or last ran, and the next place it will run.
    int peopleStepTick = 0;
    std::size_t peopleStepNextIndex = 0;
    bool isPeopleStepRunning = false;
    bool wasPausedDueToSimulationAtPeopleStep = false;
    // Resting changes only how fast the game runs; switched off, every person runs every tick
    // (tests compare both ways).
    bool isPeopleRestEnabled = true;
    // The paths RebuildMovementSteps builds, kept so that their storage serves the next person.
    TowerVerticalPathLegs pathBuffer;
    TowerVerticalPathLegs replacementPathBuffer;
    TowerVerticalPathLegs candidatePathBuffer;
    // Walk legs by floor, tile and building; cleared whenever a building is freed, since legs hold it.
    std::unordered_map<std::uint64_t, TowerCharacterMovementStepDataShared::Ptr> walkLegsByKey;
    // People who left the tower and were deleted, and what buildings earned (the hourly tally reads them).
    int totalExitedPeopleCount = 0;
    double totalBuildingRevenueEarned = 0.0;
    int deletedPeopleAwaitingPurge = 0;
    std::map<std::uint64_t, TowerCharacterObjectiveOutcome> mapOutcomesByKey;
    // The same entries as the map, in order of creation (keys into the map).
    std::vector<std::uint64_t> listOutcomesOfMap;
    bool isPendingRefreshToastNewMissingMechanism = false;
    bool lastCacheGoalAttemptableIsTheatreUnlocked = false;
    bool lastCacheGoalAttemptableIsAnyHappyHourBuildingUnlocked = false;
    float lastUpdatedCacheForGoalAttemptableBuildingUnlocksTime = -99.0f;

    // --- Saving and loading: the match to and from its records ---
    TowerSaveDataMainHeaderRaw BuildSaveDataMatch();
    // What a load could not take from the records (the match plays on with the rest).
    struct TowerLoadProblems {
        bool header = false;
        bool buildings = false;
        bool chars = false;
        bool report = false;
        bool quest = false;
        bool Any() const { return header || buildings || chars || report || quest; }
    };
    // The match rebuilt from its records; nullptr when the header itself cannot be used (no such tower,
    // floors outside it). Bad buildings, people and links are skipped, reported and listed.
    static std::unique_ptr<TowerCurrentMatch> BuildCurrentMatchFromSaveData(
        TowerGameManager& towerGame, const TowerSaveDataMainHeaderRaw& saveHeaderRaw,
        TowerLoadProblems& problems);
    void LoadInitialFloors(int floorIndexMin, int floorIndexMax, int minFloorUnderConstructionSecondsTimeLeft,
                           int maxFloorUnderConstructionSecondsTimeLeft);

    TowerGameManager& GetGame() { return towerGame; }

    // --- What model objects read of the match and ask of it ---
    int TotalPlayedRealSeconds() const override { return clock.totalPlayedRealSeconds; }
    int UnlockedFloorIndexMin() const override { return unlockedFloorIndexMin; }
    int UnlockedFloorIndexMax() const override { return unlockedFloorIndexMax; }
    int NumRestarts() const override { return numRestarts; }
    bool IsDoubleIncomePrizeRunning() const override { return notifications.prizeDoubleIncomeSeconds > 0; }
    void RemoveStairsUnderBillboard(TowerBuildingBaseRaw& refStairs) override;
    bool CanExtendElevatorOnto(std::string_view refShaftCode, TowerCoordsFloorTile refCoords) override;
    void RequestCreateWorldBuildings() override { presentation.isPendingCreateWorldBuildings = true; }
    void RequestCreateWorldElevatorCars() override { presentation.isPendingCreateWorldElevatorCars = true; }
    void RequestParkingReachabilityCheck() override { isPendingCheckReachabilityOfParkingSlots = true; }
    void RequestPlaceholdersOnEmptyTiles() override { isPendingBuildPlaceholdersOnEmptyTiles = true; }
    void NotifyFloorConstructionFinished() override { isPendingNotifyFloorConstructionFinished = true; }
    void ReportError(std::string_view errorCode) override;
    void CountPersonExitedTower() override { ++totalExitedPeopleCount; }

    // --- Identity and economy ---
    int matchId = 0;
    int numRestarts = 0;
    double currentMoney = 0.0;
    int lastUsedBuildingId = 0;
    int lastUsedCharacterId = 0;
    int lastUsedElevatorBlockId = 0;
    int unlockedFloorIndexMax = -99'999;
    int unlockedFloorIndexMin = 99'999;

    // --- Unlocks and their notices ---
    std::vector<std::string> purchasedUnlockedBuildings;
    // One flag per unlock rule of the tower, in the rules' order.
    std::vector<bool> buildingUnlockFlags;

    // --- Lifecycle and pending work ---
    bool isPendingBuildPlaceholdersOnEmptyTiles = false;
    // Set wherever an upgrade begins and cleared by the tick that finds none running, so the tick
    // need not walk every building while no upgrade runs.
    bool mayHaveModuleUpgradeRunning = true;
    bool isMatchLive = false;
    bool isExecutingInitScript = false;
    bool isPendingInitializeLoadedMatch = false;
    float isPendingRecalculateBuildingUnlocksTime = -99.0f;
    bool isPendingNotifyFloorConstructionFinished = false;
    bool isPendingSaveNow = false;
    bool isPendingCheckReachabilityOfParkingSlots = true;
    float lastSaveTime = -99.0f;
    float lastMatchLoadedAtTime = -99.0f;
    int lastMatchLoadedTimePlayedSeconds = 0;

  private:
    friend class TowerMatchRestorer;

    void TickUpdateSimulationHourMinute();
    void TickOnSimulationDayStarted();
    void TickOnNewSimulationHourStarted();
    void TickOnNewSimulationQuarterHour();
    void TickGiveFreeBaseMoney();
    void InitializeLoadedMatch();
    void TickRefreshFloorGoalsCache();
    void TickBuildingConstructionTime();
    void TickBuildingModuleUpgradeTime();
    void TickElevatorSimulation();
    // Sums or pays the sale of a whole elevator, one walk for both so the price shown is the price paid.
    double SellOrPriceWholeElevator(TowerBuildingElevatorBlockRaw& elevatorBlock, bool isExecuting);
    double SellBuildingUnchecked(TowerBuildingBaseRaw& refBuilding);
    void SendFloorCountEventIfMilestone();
    // Everybody inside and queuing leaves a building that is about to go.
    void SendEveryoneAwayFrom(TowerBuildingBaseRaw& refBuildingRaw);

    TowerGameManager& towerGame;
    TowerMatchClock clock;
    TowerMatchPresentationState presentation;
    TowerMatchNotificationState notifications;
    TowerMatchQuestState quests;
    TowerQuestManager questManager;
    TowerMatchNotifications notificationChecks;
    TowerMatchAdIncome adIncome;
    TowerVisitorFlow visitorFlow;
    TowerMatchHourlyTally hourlyTally;
    std::unique_ptr<TowerBuildingFactory> buildingFactory;
    // Holds pointers to buildings and drops them before they are freed; it goes first.
    std::unique_ptr<TowerMatchReportingManager> matchReporting;
};
