#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "base/TowerCharacterStateType.h"
#include "base/TowerCharacterType.h"
#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"
#include "model/TowerCharacterMoveState.h"
#include "model/TowerCharacterTarget.h"

class TowerBuildingBaseRaw;
class TowerModelContext;
class TowerSaveDataCharacterRaw;

// One simulated person: where it stands, what it is doing and where it is heading. Buildings it
// queues at, stays in or parks at are kept by id, so a building freed under it leaves nothing
// dangling.
class TowerCharacterRaw {
  public:
    static constexpr int NOT_SET_TIME = -99;
    static constexpr int CHAR_SPAWN_TILE_POS = -5;

    // Draws the person's two random values from the match's random source.
    TowerCharacterRaw(TowerModelContext& match, int characterId, TowerCharacterType charType,
                      TowerPeopleSourceType sourceType);
    TowerCharacterRaw(const TowerCharacterRaw&) = delete;
    TowerCharacterRaw& operator=(const TowerCharacterRaw&) = delete;

    static std::unique_ptr<TowerCharacterRaw> GenerateNewChar(int newCharId, TowerPeopleSourceType sourceType,
                                                              int hourOfDay, TowerModelContext& match);

    // --- Saving: only people inside the tower (not entering or leaving) are kept ---
    std::optional<TowerSaveDataCharacterRaw> BuildSaveDataChar(int matchId) const;
    // Its buildings and parking spot are linked by the match loader.
    static std::unique_ptr<TowerCharacterRaw> BuildCharFromSaveData(TowerModelContext& match,
                                                                    const TowerSaveDataCharacterRaw& record);

    // --- The per-second step: time inside, the major state, then walking ---
    void TickSimulation();
    // The same second for somebody standing at the door of a full building it means to join, as
    // long as it keeps waiting: the second pursued and the walk's draw, which is all the step would
    // do. False, having done nothing, when the second may decide something: the step runs then.
    bool TickWaitingAtTheDoor();
    void TickCharacterState();
    void TickMovement();

    // --- Resting (TowerCharacterRawRest.cpp) ---
    // A person whose next seconds only add to its counts (inside its goal building, waiting on a
    // queue, riding a transport, standing without an objective) counts seconds until its next
    // decision: a finish check, choosing an objective, its time to leave. The match skips those
    // seconds, and the counts are brought up to date when it runs again or is changed from outside.
    // None of this changes what the person does.
    // After running at `now`: the first tick it must run again (the ticks before are skipped), or
    // nothing when it may not rest.
    std::optional<int> GetRestUntilTick(int now) const;
    // The state resting needs, whatever the time.
    bool IsInRestingState() const { return RestingStateNow() != RestingState::NONE; }
    // Only the match's people step starts a rest, as it also keeps the tick the rest ends at.
    void StartRest(int now) {
        restSinceTick = now;
        restingState = RestingStateNow();
    }
    // Catches up the seconds skipped so far and ends the rest; nothing when not resting.
    void EndRest() {
        if (restSinceTick != NOT_RESTING) {
            CatchUpAndEndRest();
        }
    }
    bool IsResting() const { return restSinceTick != NOT_RESTING; }
    // Resting, and in the state it rested in: nothing changed it without waking it.
    bool IsRestUndisturbed() const { return IsResting() && restingState == RestingStateNow(); }
    // Its place in the match's list of people inside, kept by the match.
    std::size_t indexInInsideList = 0;

    // --- Callbacks of the match's Execute operations ---
    void OnEnteredQueue(TowerBuildingBaseRaw& building);
    void OnExitedQueue();
    void OnEnteredBuilding(TowerBuildingBaseRaw& building, bool resetVerticalDest);
    void OnExitedBuilding();
    void OnElevatorFloorChanged(int floorIndex) { currentPos.floorIndex = floorIndex; }

    // --- Objectives ---
    void SetCurrentGoalByType(TowerCharacterObjectiveType type);
    // The steps go back to the pool and the target is cleared.
    void ResetCurrentGoalTarget();
    bool IsCurrentGoalCompletable();
    void AbortCurrentGoalDueToUnreachableBuildingPathfindingError();
    void AbortCurrentGoalDueToCantFindBuildingWithEmptySpots();
    void AbortCurrentGoalDueToHotelWakeUpTimeAndDidntEnter();
    void AddRatingToAllocatedParkingSpot();
    // Frees the parking spot, if one is held.
    void DeallocateFromAll();
    float GetMaxTimeForGoalInRealSeconds(TowerCharacterObjectiveType type) const;
    static float GetBaseMaxTimeForGoalInRealSeconds(TowerCharacterObjectiveType type);
    static float GetCompatibilityFactor(TowerTimeCompatibilityWithGoal compatibility);

    // --- Movement ---
    void ExecutePathfindingRebuildMovementsNow();
    bool IsCharStillOnQueueAndOnBuildingEntrance(const TowerBuildingBaseRaw& building) const;

    // --- Queries ---
    // The floor the current leg rides to; nothing without a target or a current leg.
    std::optional<int> GetVerticalDestinationFloorIndex() const;
    // The building whose queue it stands on, or nothing.
    TowerBuildingBaseRaw* GetLastBuildingOnQueue() const;
    // The building it is inside (for a rider, the elevator's base building), or nothing.
    TowerBuildingBaseRaw* GetInsideOfBuilding() const;
    TowerBuildingBaseRaw* GetAllocatedParkingSpot() const;
    // The time inside, up to date also while resting (the field lags then).
    float GetTimeInsideBuilding() const;
    TowerCoordsFloorTile GetVerticalDestCoords() const { return verticalDestCoords; }
    std::optional<TowerCharacterObjectiveType> GetCurrentObjectiveType() const {
        return currentGoalTarget.isInitialized ? currentGoalTarget.ObjectiveType() : std::nullopt;
    }

    int characterId;
    TowerCharacterType charType;
    TowerPeopleSourceType sourceType;
    // Wake-up hour for hotel nights, in [6.8, 9.1].
    float CONST_WAKEUP_TIME_FOR_HOTEL = 8.0f;
    // Factor on objective durations, in [0.7, 1.4].
    float goalMaxTimeCharModifier = 1.0f;
    bool isCharDeleted = false;
    // The parking spot of a car arrival, by id (0 = none).
    int allocatedParkingSpotId = 0;
    int enteredTowerAtTime = NOT_SET_TIME;
    int exitingTowerAtTime = NOT_SET_TIME;
    TowerCoordsFloorTile currentPos = TowerCoordsFloorTile::NULL_COORDS;
    TowerCharacterTarget currentGoalTarget;
    TowerCharacterStateType currentMajorState = TowerCharacterStateType::NOT_ENTERED_YET;
    TowerCharacterMoveState moveState = TowerCharacterMoveState::IDLE;
    int willStartExitingTowerAtTime = NOT_SET_TIME;
    int cacheLastBuildingOnQueueId = 0;
    int cacheLastBuildingInsideId = 0;
    int cacheCurrentBuildingInsideId = 0;
    // Lags while the person rests: read it through GetTimeInsideBuilding.
    float timeOnCurrentBuilding = 0.0f;
    float timeOnCurrentQueue = 0.0f;
    TowerCoordsFloorTile verticalDestCoords = TowerCoordsFloorTile::NULL_COORDS;
    int totalParkingAttempts = 0;
    int lastParkingAttemptTime = NOT_SET_TIME;
    int lastPathfindingExecutedTime = NOT_SET_TIME;
    int lastTryToFindBuildingForGoalTime = NOT_SET_TIME;
    int lastAttemptToSetNextGoalTime = NOT_SET_TIME;
    int lastCheckFinishGoalDueToTimeElapsedRealSeconds = NOT_SET_TIME;
    TowerCoordsFloorTile fakeEnterByCarPosition = TowerCoordsFloorTile::NULL_COORDS;
    // A car's passenger or driver: how often its way in from the car was planned.
    bool arrivedByCar = false;
    int totalWaysInFromTheCar = 0;
    bool animIsCurrentMoveDirRight = true;
    int animCurrentFloorTargetTile = NOT_SET_TIME;

  private:
    // What a resting person's skipped seconds add to: each state counts its own.
    enum class RestingState : unsigned char {
        NONE,
        INSIDE_GOAL_BUILDING,
        ON_QUEUE,
        RIDING,
        WITHOUT_OBJECTIVE
    };
    static constexpr int NOT_RESTING = -1;
    static constexpr int FINISH_CHECK_EVERY_SECONDS = 18;
    static constexpr int FINISH_CHECK_EVERY_SECONDS_CATCHING_UP = 35;
    static constexpr int DECIDE_NEXT_GOAL_EVERY_SECONDS = 22;
    static constexpr int DECIDE_NEXT_GOAL_EVERY_SECONDS_CATCHING_UP = 100;
    static constexpr int DEBUG_CHECK_EVERY_SECONDS = 50;
    static constexpr int DEBUG_CHECK_AT_SECOND = 3;

    // The seconds skipped so far while resting.
    int RestTicksSkipped() const;
    void CatchUpAndEndRest();
    // The resting state the person is in now (NONE when its next second may decide something).
    RestingState RestingStateNow() const;

    // Major states (TowerCharacterRawState.cpp).
    void TickStateNotEnteredYet();
    void TickStateEnteringTower();
    void TickStateInsideTower();
    void TickStateExitingTower();
    void TickStateExitedTower();
    void EnterTowerNowByCar();
    // Counts a way in from the car; true (and leaving) when there were too many.
    bool GiveUpEnteringFromTheCarIfItKeepsFailing();
    void StartExitingTower();
    void SetStateExitedTower();
    void TickStateInsideTowerDecideNextGoal();
    void TickStateInsideTowerContinuePursuingGoal();
    // True when a target was found.
    bool ExecuteFindEmptyBuildingForCurrentGoal();
    void CheckIfHasToFinishGoalDueToTimeElapsed();
    void ExitGoalBuildingAndFinishGoal();
    void GiveBadRatingOnceAndReset(bool addToOutcomeStats);
    void LeaveQueueIfOnOne();
    bool IsRidingTransport() const;
    bool IsInsideGoalBuilding() const;
    int Now() const;
    // Movement (TowerCharacterRawMovement.cpp).
    void MovementExecuteCurrentStepClosure(TowerCharacterMovementStepDataWithState& step);
    void RecomputeVerticalDestCoordsFromCurrentStep();
    void RunDevelopmentConsistencyCheck();

    TowerModelContext& match;
    // The tick it last ran before resting, or NOT_RESTING, and the state it rests in.
    int restSinceTick = NOT_RESTING;
    RestingState restingState = RestingState::NONE;
};
