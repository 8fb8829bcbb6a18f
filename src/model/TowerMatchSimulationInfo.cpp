/*
 * Turns the match's played real seconds into a simulated hour and minute, and tells how well that
 * hour suits an objective. UpdateData writes the clock fields and the change flags by comparing
 * the new time with the one the previous call left. GetCurrentTimeCompatibilityWithGoal takes the
 * hour from those fields and answers from two flag arrays, which RebuildTimeCompatibility refills
 * when the hour is not the one they were built for.
 */
#include "model/TowerMatchSimulationInfo.h"

#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"

void TowerMatchSimulationInfo::UpdateData(int totalPlayedRealSeconds, int currentSimDayStartedAtRealSeconds,
                                          bool paramIsPausedDueToSimulation) {
    int s = totalPlayedRealSeconds - currentSimDayStartedAtRealSeconds;
    if (s < 0) {
        throw TowerError("ERROR TickUpdateSimulationHourMinute :  " + std::to_string(s));
    }
    // A day that runs past its length stays on its last second, so the lookup below gets
    // SECONDS_IN_ONE_HOUR - 1 at most.
    if (s >= TowerConstants::SECONDS_IN_ONE_HOUR) {
        s = TowerConstants::SECONDS_IN_ONE_HOUR - 1;
    }
    const TowerClockTimeData& row = TowerSimulationHourData::Get().GetSimulationHourInfoByRealSeconds(s);
    const int hour = row.hourOfDay;
    const int minute = row.GetMinuteInHour(s);
    // Compared with the fields of the previous call, so this must come before they are
    // overwritten. During a match load the clock moves but the flags stay false.
    const bool newHour = hour != currentHourOfDay && !isCurrentTickMatchLoad;
    const bool newMinute = minute != currentMinuteOfHour && !isCurrentTickMatchLoad;
    bool newQuarter = false;
    if (newMinute) {
        const int old = currentMinuteOfHour;
        // Minute 14 to 16 passes 15 and counts; 16 to 20 does not; 50 to 5 counts through newHour.
        newQuarter =
            newHour || (minute >= 15 && old < 15) || (minute >= 30 && old < 30) || (minute >= 45 && old < 45);
    }
    currentSimulationHourData = &row;
    currentHourOfDay = hour;
    currentMinuteOfHour = minute;
    isCurrentTickNewSimHour = newHour;
    isCurrentTickNewSimMinute = newMinute;
    isCurrentTickNewSimQuarterHour = newQuarter;
    totalSecondsPlayed = totalPlayedRealSeconds;
    isPausedDueToSimulation = paramIsPausedDueToSimulation;
    secondsOfCurrentDay = s;
}

TowerTimeCompatibilityWithGoal TowerMatchSimulationInfo::GetCurrentTimeCompatibilityWithGoal(
    TowerCharacterObjectiveType refObjectiveType) {
    if (currentHourOfDay != lastCachedTimeCompatibilityHour) {
        RebuildTimeCompatibility(currentHourOfDay);
    }
    const auto index = static_cast<std::size_t>(refObjectiveType);
    if (index >= OBJECTIVE_COUNT) {
        throw TowerError("ERRO - switch nao implementado!! " + std::to_string(index));
    }
    if (setLastCachedTimeCompatibilityByObjective_Best[index]) {
        return TowerTimeCompatibilityWithGoal::BEST_TIME;
    }
    if (setLastCachedTimeCompatibilityByObjective_Acceptable[index]) {
        return TowerTimeCompatibilityWithGoal::ACCEPTABLE_TIME;
    }
    // Objectives that RebuildTimeCompatibility does not set are false in both arrays and end here
    // at every hour.
    return TowerTimeCompatibilityWithGoal::BUILDING_CLOSED;
}

// Ranges that run over midnight are joined with ||: HOTEL_SLEEP is best at 1, acceptable at 21 and
// closed at 12.
void TowerMatchSimulationInfo::RebuildTimeCompatibility(int h) {
    using O = TowerCharacterObjectiveType;
    auto& best = setLastCachedTimeCompatibilityByObjective_Best;
    auto& acceptable = setLastCachedTimeCompatibilityByObjective_Acceptable;
    best.fill(false);
    acceptable.fill(false);
    const auto set = [&](O objective, bool isBest, bool isAcceptable) {
        best[static_cast<std::size_t>(objective)] = isBest;
        acceptable[static_cast<std::size_t>(objective)] = isAcceptable;
    };
    set(O::WORK_TWO_HOURS, h >= 9 && h <= 18, true);
    set(O::COFFEE_BREAK, h >= 7 && h <= 19, true);
    set(O::LUNCH_OR_DINNER, h >= 20 || h == 0 || (h >= 12 && h <= 15),
        h >= 18 || h <= 1 || (h >= 11 && h <= 16));
    set(O::SHOPPING, h >= 11 && h <= 22, h >= 8 || h == 0);
    set(O::HAPPY_HOUR_BAR, h >= 19 && h <= 23, h >= 16 || h <= 1);
    set(O::HOTEL_SLEEP, h >= 23 || h <= 2, h >= 20 || h <= 4);
    set(O::THEATRE, h >= 18 && h <= 23, h >= 15 || h == 0);
    lastCachedTimeCompatibilityHour = h;
}
