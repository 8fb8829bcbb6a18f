// The match clock: turns elapsed wall-clock time into one-second ticks and runs each tick's steps.

#include <cmath>
#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchReportingManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerPathfindingManager.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {

// Real days whose arrival is reported with an event of its own.
TowerAnalyticsEventType ReachedRealDayEvent(int day, bool& found) {
    struct Milestone {
        int day;
        TowerAnalyticsEventType event;
    };
    using E = TowerAnalyticsEventType;
    // Days missing from the table, such as 15 or 110, have no event of their own.
    static constexpr Milestone MILESTONES[] = {
        {10, E::REACHED_REAL_DAY_10},   {20, E::REACHED_REAL_DAY_20},   {30, E::REACHED_REAL_DAY_30},
        {40, E::REACHED_REAL_DAY_40},   {50, E::REACHED_REAL_DAY_50},   {60, E::REACHED_REAL_DAY_60},
        {70, E::REACHED_REAL_DAY_70},   {80, E::REACHED_REAL_DAY_80},   {90, E::REACHED_REAL_DAY_90},
        {100, E::REACHED_REAL_DAY_100}, {200, E::REACHED_REAL_DAY_200}, {300, E::REACHED_REAL_DAY_300},
        {400, E::REACHED_REAL_DAY_400}, {500, E::REACHED_REAL_DAY_500}, {600, E::REACHED_REAL_DAY_600},
    };
    for (const auto& m : MILESTONES) {
        if (m.day == day) {
            found = true;
            return m.event;
        }
    }
    // The event returned here only fills the return value. The caller must look at found before
    // sending it.
    found = false;
    return E::NEW_REAL_DAY;
}

}  // namespace

// Runs once per frame. It measures the time since the last processed second, cuts it to the idle
// limit, runs as many one-second ticks as the frame's budget allows and leaves the rest owed,
// because lastProcessedDateTime moves only with the ticks that ran.
void TowerCurrentMatch::UpdateTickTime() {
    // Cleared before the early returns below, so a frame without ticks doesn't keep the previous
    // frame's count.
    clock.lastFrameTicksProcessed = 0;
    if (isPendingInitializeLoadedMatch) {
        InitializeLoadedMatch();
    }
    // Comes after a loaded match is initialized and before this frame's ticks, so the state on
    // offer is never halfway through a tick.
    towerGame.OfferSavePoint(*this);

    TowerPlatform& platform = towerGame.Platform();
    clock.currentNowDateTime = platform.localClock.GetLocalNow();
    float elapsed = clock.GetSecondsSinceLastProcessedDate();
    // The local clock can be set back, which puts the last processed time in the future. Nothing
    // is simulated in such a frame.
    if (elapsed < 0.0f) {
        FixNegativeProcessingTime(elapsed);
        return;
    }
    // Taken before the cut below, so the away tally still learns the full length of the absence.
    const int secondsAway = static_cast<int>(elapsed);
    constexpr int maxIdle = TowerConstants::SIMULATION_MAX_TIME_IDLE_PROCESSING_TIME_SECONDS;
    if (elapsed > static_cast<float>(maxIdle)) {
        platform.log.Log("(NonExcep) UpdateTickTime - away longer than the idle limit, dropping " +
                         std::to_string(static_cast<long long>(elapsed) - maxIdle) + " s");
        // With a limit of 1000 and an absence of 1500, the last processed time moves to 1000
        // seconds before now. The first 500 seconds are skipped and never simulated, so the
        // simulated day has to be anchored anew.
        clock.lastProcessedDateTime = clock.currentNowDateTime.AddWholeSeconds(-maxIdle);
        clock.ReanchorSimulatedDayToLastProcessedTime();
        elapsed = clock.GetSecondsSinceLastProcessedDate();
    }
    // Only whole seconds become ticks. The fraction isn't lost: 0.6 s yields no tick and leaves
    // the processed time alone, and at 1.3 s one tick runs and 0.3 s stays owed.
    const int backlog = static_cast<int>(elapsed);
    if (backlog < 1) {
        return;
    }
    const int budget = clock.BeginFrameTicks(backlog);
    BeginAwayTallyIfLongAbsence(backlog, secondsAway);
    const float startedAt = platform.processingTimer.GetRealtimeSinceStartup();
    for (int i = 0; i < budget; ++i) {
        // The clock moves before the tick, so a simulated day that starts with this second is
        // already set up when the tick's steps run.
        AdvanceLastProcessedTimeSeconds(1);
        TickMatchTimeOneSecond();
    }
    // Only the loop is timed, so the clock gets the cost of the ticks without the frame's other
    // work.
    clock.EndFrameTicks(budget, platform.processingTimer.GetRealtimeSinceStartup() - startedAt);
    EndAwayTallyFrame(budget);
    // Zero or less means that no recount is pending, otherwise this is the real time after which
    // it is due. OnConstructionFinished sets it one second ahead each time, so a burst of finished
    // buildings ends in a single recount.
    if (isPendingRecalculateBuildingUnlocksTime > 0.0f &&
        isPendingRecalculateBuildingUnlocksTime < platform.realTime.GetRealtimeSinceStartup()) {
        RecalculateBuildingUnlocks();
    }
}

// Runs once, at the first frame after a load. The order matters: transports first, then the path
// cache that depends on them, then the work built on both.
void TowerCurrentMatch::InitializeLoadedMatch() {
    isPendingInitializeLoadedMatch = false;
    RebuildAllVerticalTransportationsCache();
    // Nothing read before the transports were known may stay.
    verticalPathfinding->ResetAllCache();
    presentation.isPendingCreateWorldChars = true;
    // A loaded tower's unlocks were earned before: restore them without announcing any.
    RecalculateBuildingUnlocks();
    presentation.pendingNotifyBuildingUnlocked.reset();
    visitorFlow.RecalculateCacheIncomingPeopleDailyFlow();
    if (simulationInfo.currentSimulationHourData != nullptr &&
        simulationInfo.currentSimulationHourData->shouldReleaseChars) {
        // Only the rest of the hour: its earlier part was before the save.
        visitorFlow.CreateHourlyIncomingPeopleBlockNow(true);
    }
}

// Takes the present as the new starting point, so time continues from there and the negative span
// is given up.
void TowerCurrentMatch::FixNegativeProcessingTime(float negativeSeconds) {
    towerGame.Platform().log.Log("ERROR - FixNegativeProcessingTime called: " +
                                 std::to_string(negativeSeconds));
    clock.lastProcessedDateTime = clock.currentNowDateTime;
    clock.ReanchorSimulatedDayToLastProcessedTime();
}

// Detects a new hour by comparing hours of the day, as from 10:59:59 to 11:00:00. That works only
// for steps shorter than an hour: a longer one could cross several hours and count one, or land on
// the same hour of another day and count none.
void TowerCurrentMatch::AdvanceLastProcessedTimeSeconds(int secondsProcessed) {
    if (secondsProcessed >= TowerConstants::SECONDS_IN_ONE_HOUR) {
        TowerDevelopmentCheckFailed(
            towerGame.Platform().log,
            "ERROR - AdvanceLastProcessedTimeSeconds too large: " + std::to_string(secondsProcessed));
    }
    const TowerDateTime before = clock.lastProcessedDateTime;
    clock.lastProcessedDateTime = clock.lastProcessedDateTime.AddWholeSeconds(secondsProcessed);
    if (before.Hour() == clock.lastProcessedDateTime.Hour()) {
        return;
    }
    // One real hour is one simulated day, so each hour crossed starts a new day in the tower.
    ++clock.currentRealHourIndex;
    TickOnSimulationDayStarted();
    // A real day is the hour index just raised to a multiple of 24, not every tick while it stays there.
    if (clock.currentRealHourIndex % 24 == 0) {
        ++clock.currentRealDayIndex;
        auto& analytics = towerGame.AnalyticsEventManager();
        analytics.SendEvent(TowerAnalyticsEventType::NEW_REAL_DAY);
        bool isMilestone = false;
        const TowerAnalyticsEventType milestone = ReachedRealDayEvent(clock.currentRealDayIndex, isMilestone);
        // Sent in addition to NEW_REAL_DAY, so day 10 reports two events.
        if (isMilestone) {
            analytics.SendEvent(milestone);
        }
    }
}

void TowerCurrentMatch::TickOnSimulationDayStarted() {
    // Days run through while catching up send no event.
    if (!clock.isGamePausedDueToSimulation) {
        towerGame.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::NEW_DAY_STARTED_NOT_PAUSED);
    }
    notifications.hasGivenBonusTodayForNotMissingBuildings = false;
    // Holds the played seconds before this tick raises them, so the day's first tick is 1 second
    // into the day.
    clock.currentSimDayStartedAtRealSeconds = clock.totalPlayedRealSeconds;
    for (TowerBuildingBaseRaw* b : buildingsCache->AllBuildings()) {
        b->cachedLastDayRating = -1.0f;
    }
    for (TowerBuildingBaseRaw* b :
         buildingsCache->GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_PARKING)) {
        b->ClearAllocatedParkingIfApplicable();
    }
    // The hour index has already been raised, so the report receives the index of the day that is
    // starting.
    matchReporting->ProcessNewSimDay(clock.currentRealHourIndex);
    isPendingSaveNow = true;
}

// Runs every step of one simulated second in a fixed order. Later steps read flags and state that
// earlier ones set in the same second, so moving a step changes what it sees.
void TowerCurrentMatch::TickMatchTimeOneSecond() {
    ++clock.totalPlayedRealSeconds;
    if (!clock.isGamePausedDueToSimulation) {
        // Seconds caught up after an absence count as played but not as part of this session.
        ++clock.thisSessionNonBkgSeconds;
    }
    // Must come first: the new-hour and new-quarter flags it sets decide, among others, whether
    // TickBuildingInnerMechanics visits every building.
    TickUpdateSimulationHourMinute();
    TickRefreshFloorGoalsCache();
    visitorFlow.TickReleaseIncomingPeopleIfNeeded();
    TickBuildingConstructionTime();
    TickBuildingModuleUpgradeTime();
    TickBuildingInnerMechanics();
    TickRefreshReachabilityOfParkingSlotsIfNeeded();
    TickElevatorSimulation();
    TickCharactersSimulation();
    TowerPorts& ports = towerGame.Ports();
    ports.quests.Tick(*this);
    TickGiveFreeBaseMoney();
    ports.notifications.TickCheckShowPraiseGreatWorkNotification(*this);
    ports.notifications.TickToastIconFreeCashIfApplicable(*this);
    ports.notifications.TickToastIconWatchVideoIfApplicable(*this);
    ports.notifications.TickToastIconHideWatchVideoIconIfTimeElapsed(*this);
    ports.notifications.TickToastFloorUnreachableIfApplicable(*this);
    ports.notifications.TickToastIconNewMissingBuilding(*this);
    ports.tutorial.Tick(*this);
    // Lowered only at the end, so every step of the first tick after a load can still see it.
    simulationInfo.isCurrentTickMatchLoad = false;
    // One toast covers all floors finished since the last one, since the flag keeps no count.
    if (isPendingNotifyFloorConstructionFinished) {
        isPendingNotifyFloorConstructionFinished = false;
        ports.toasts.ShowBasicToast(towerGame.Texts().GetFloorConstructionFinished());
    }
    presentation.cacheIsMatchStartAnim =
        clock.totalPlayedRealSeconds < TowerConstants::MATCH_START_ANIM_TICKS;
}

void TowerCurrentMatch::TickUpdateSimulationHourMinute() {
    simulationInfo.UpdateData(clock.totalPlayedRealSeconds, clock.currentSimDayStartedAtRealSeconds,
                              clock.isGamePausedDueToSimulation);
    if (simulationInfo.isCurrentTickNewSimHour) {
        TickOnNewSimulationHourStarted();
    }
    // The new-minute test keeps this to the tick on which minute 0, 15, 30 or 45 begins. Without
    // it, each tick within such a minute would take another reading.
    if (simulationInfo.isCurrentTickNewSimMinute && simulationInfo.currentMinuteOfHour % 15 == 0) {
        TickOnNewSimulationQuarterHour();
    }
    // A bonus started at tick 100 for 60 seconds still holds at 160, as 160 < 160 is false, and is
    // cleared at 161.
    if (notifications.prizeDoubleIncomeSeconds > 0 &&
        notifications.prizeDoubleIncomeStartTick + notifications.prizeDoubleIncomeSeconds <
            clock.totalPlayedRealSeconds) {
        notifications.prizeDoubleIncomeSeconds = -1;
        notifications.prizeDoubleIncomeStartTick = -1;
    }
}

void TowerCurrentMatch::TickOnNewSimulationHourStarted() {
    presentation.isPendingUpdateDayTextOrIcon = true;
    ++clock.simulatedHoursStarted;
    hourlyTally.OnNewSimHour(clock.currentRealHourIndex, simulationInfo.currentHourOfDay, GetRunningTotals());
    visitorInsight.OnSimHourStarted(InsightMoment());
    if (simulationInfo.currentSimulationHourData != nullptr &&
        simulationInfo.currentSimulationHourData->shouldReleaseChars) {
        // False asks for the whole hour's visitors, unlike the partial hour after a load.
        visitorFlow.CreateHourlyIncomingPeopleBlockNow(false);
    }
}

void TowerCurrentMatch::TickOnNewSimulationQuarterHour() {
    ++clock.simulatedQuarterHourReadings;
    for (TowerBuildingBaseRaw* b : buildingsCache->AllBuildingsWithReporting()) {
        // Refreshed before the reading below takes lastRatingFactor.
        b->RefreshObservedRating();
        // A held parking spot counts as full, as it is paid for.
        const bool isHeldParking =
            b->InnerType() == TowerBuildingInnerMechanicsType::INNER_PARKING && IsParkingSpotHeld(*b);
        const int peopleInside =
            isHeldParking ? b->currentMaxPeopleInsideBuilding : static_cast<int>(b->charsInsideNow.size());
        matchReporting->AddReadingForCurrentSimDay(*b, peopleInside, b->lastRatingFactor);
    }
}

// Played seconds rise by one per tick, so each period has exactly one matching tick. With a period
// of 60 and a second of 30, money would come at 30, 90, 150 and so on until the limit.
void TowerCurrentMatch::TickGiveFreeBaseMoney() {
    if (clock.totalPlayedRealSeconds < TowerConstants::MATCH_FREE_BASE_EARLY_MONEY_UNTIL_SECOND &&
        clock.totalPlayedRealSeconds % TowerConstants::MATCH_FREE_BASE_EARLY_MONEY_PERIOD_SECONDS ==
            TowerConstants::MATCH_FREE_BASE_EARLY_MONEY_AT_SECOND_OF_PERIOD) {
        IncreaseCashFromRevenue(TowerConstants::MATCH_FREE_BASE_EARLY_MONEY,
                                TowerMoneyTransactionType::INCOME_FREE_BASE_EARLY_MONEY);
    }
}
