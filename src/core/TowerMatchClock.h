#pragma once

#include "platform/TowerDateTime.h"

// The match's clock: the wall-clock times it has processed, the ticks (real seconds) it has played,
// the real hours and days they make, and the frame's tick budget while it keeps pace or catches up.
class TowerMatchClock {
  public:
    // The frame's tick budget for a backlog, before the slow-frame factor.
    static int GetTickBudgetForBacklog(int backlogSeconds);
    // The budget after the slow-frame factor of the previous frame.
    static int ApplySlowFrameFactor(int budget, bool over400ms, bool over200ms);

    float GetSecondsSinceLastProcessedDate() const;
    int GetLastProcessedSecondsSinceLastHour() const;
    // While a backlog larger than one frame's pace is caught up, the player waits (no building).
    bool IsPausedDueToSimulation() const { return isGamePausedDueToSimulation; }
    // The ticks this frame runs for a backlog; sets the catch-up state and clears the slow-frame marks.
    int BeginFrameTicks(int backlogSeconds);
    // How long the frame's ticks took, for the next frame's budget.
    void EndFrameTicks(int ticks, float processingSeconds);
    // Puts the simulated day back in step with the wall clock after lastProcessedDateTime jumped.
    void ReanchorSimulatedDayToLastProcessedTime();

    TowerDateTime matchStartDateTime;
    TowerDateTime lastProcessedDateTime;
    TowerDateTime currentNowDateTime;
    int totalPlayedRealSeconds = 0;
    int thisSessionNonBkgSeconds = 0;
    int currentSimDayStartedAtRealSeconds = 0;
    int currentRealHourIndex = 0;
    int currentRealDayIndex = 0;
    bool isGamePausedDueToSimulation = false;
    int gamePausedSimulationSecondsLeft = 0;
    bool wasLastProcessingOver400ms = false;
    bool wasLastProcessingOver200ms = false;
    // Ticks run by the last frame's update; the simulator reports it.
    int lastFrameTicksProcessed = 0;
    // How many simulated hours and quarter-hour readings this match has begun (diagnostics).
    int simulatedHoursStarted = 0;
    int simulatedQuarterHourReadings = 0;
};
