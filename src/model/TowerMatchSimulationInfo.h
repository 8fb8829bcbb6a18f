#pragma once

#include <array>

#include "base/TowerSharedEnums.h"
#include "model/TowerClockTimeData.h"

// The clock of the open match as every part of the simulation reads it. The match owns one.
class TowerMatchSimulationInfo {
  public:
    static constexpr int OBJECTIVE_COUNT = 9;

    bool isCurrentTickMatchLoad = false;
    int currentHourOfDay = 8;
    int currentMinuteOfHour = -99;
    int totalSecondsPlayed = -99;
    bool isPausedDueToSimulation = false;
    bool isCurrentTickNewSimHour = false;
    bool isCurrentTickNewSimMinute = false;
    bool isCurrentTickNewSimQuarterHour = false;
    int maxTowerFloorIndex = -99;
    int maxTileIndex = -99;
    const TowerClockTimeData* currentSimulationHourData = nullptr;

    // Refreshes hour, minute and the new-hour/minute/quarter flags for the given tick.
    void UpdateData(int totalPlayedRealSeconds, int currentSimDayStartedAtRealSeconds,
                    bool paramIsPausedDueToSimulation);

    TowerTimeCompatibilityWithGoal GetCurrentTimeCompatibilityWithGoal(
        TowerCharacterObjectiveType refObjectiveType);

    int SecondsOfCurrentDay() const { return secondsOfCurrentDay; }

  private:
    void RebuildTimeCompatibility(int hour);

    int secondsOfCurrentDay = 0;
    std::array<bool, OBJECTIVE_COUNT> setLastCachedTimeCompatibilityByObjective_Best{};
    std::array<bool, OBJECTIVE_COUNT> setLastCachedTimeCompatibilityByObjective_Acceptable{};
    int lastCachedTimeCompatibilityHour = -99;
};
