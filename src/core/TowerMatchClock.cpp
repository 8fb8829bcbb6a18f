/*
 * Turns the backlog of unprocessed wall-clock seconds into the number of ticks one frame may run,
 * and keeps the simulated day in line with the wall clock. BeginFrameTicks gives the budget; once
 * those ticks have run, EndFrameTicks stores how many they were and marks a slow frame. The marks
 * cut the next budget only, since BeginFrameTicks reads them and then clears them.
 */
#include "core/TowerMatchClock.h"

#include <algorithm>

#include "base/TowerConstants.h"

namespace {

constexpr float SLOW_FRAME_SECONDS_LONG = 0.4f;
constexpr float SLOW_FRAME_SECONDS_SHORT = 0.2f;

}  // namespace

int TowerMatchClock::GetTickBudgetForBacklog(int backlogSeconds) {
    if (backlogSeconds < 1) {
        return 0;
    }
    if (backlogSeconds < 1'800) {
        return std::min(TowerConstants::SIMULATION_MAX_SECONDS_PER_UPDATE, backlogSeconds);
    }
    if (backlogSeconds < 7'200) {
        return 350;
    }
    if (backlogSeconds < 14'400) {
        return 840;
    }
    return 1'400;
}

int TowerMatchClock::ApplySlowFrameFactor(int budget, bool over400ms, bool over200ms) {
    // Tested first because a frame of 0.4 seconds or more sets both marks. The fraction is cut
    // off: a budget of 350 becomes 122.
    if (over400ms) {
        return static_cast<int>(0.35f * static_cast<float>(budget));
    }
    if (over200ms) {
        return static_cast<int>(0.7f * static_cast<float>(budget));
    }
    return budget;
}

float TowerMatchClock::GetSecondsSinceLastProcessedDate() const {
    return static_cast<float>(currentNowDateTime.SecondsSince(lastProcessedDateTime));
}

int TowerMatchClock::GetLastProcessedSecondsSinceLastHour() const {
    return lastProcessedDateTime.Minute() * 60 + lastProcessedDateTime.Second();
}

int TowerMatchClock::BeginFrameTicks(int backlogSeconds) {
    const int budget = ApplySlowFrameFactor(GetTickBudgetForBacklog(backlogSeconds),
                                            wasLastProcessingOver400ms, wasLastProcessingOver200ms);
    wasLastProcessingOver400ms = false;
    wasLastProcessingOver200ms = false;
    gamePausedSimulationSecondsLeft = backlogSeconds;
    isGamePausedDueToSimulation = backlogSeconds > TowerConstants::SIMULATION_MAX_SECONDS_PER_UPDATE;
    return budget;
}

void TowerMatchClock::EndFrameTicks(int ticks, float processingSeconds) {
    lastFrameTicksProcessed = ticks;
    if (processingSeconds >= SLOW_FRAME_SECONDS_LONG) {
        wasLastProcessingOver400ms = true;
    }
    if (processingSeconds >= SLOW_FRAME_SECONDS_SHORT) {
        wasLastProcessingOver200ms = true;
    }
}

void TowerMatchClock::ReanchorSimulatedDayToLastProcessedTime() {
    // Before a tick the second of the day is the wall clock's position in the hour plus one, as at
    // the live start; keep that after a jump so the day neither sticks at its last minute nor skips.
    currentSimDayStartedAtRealSeconds = totalPlayedRealSeconds - (GetLastProcessedSecondsSinceLastHour() + 1);
}
