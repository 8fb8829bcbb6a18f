/*
 * Splits a simulated day of 3600 seconds into 24 consecutive rows and finds the row for a given
 * second. Get() builds the single shared table on first use, and CheckTable throws before a
 * malformed one can be handed out. A caller looks up the row first and then asks that row for the
 * minute.
 */
#include "model/TowerClockTimeData.h"

#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"

namespace {
constexpr int SHORT_NIGHT_HOUR_SECONDS = 12;
constexpr int FIRST_SHORT_HOUR = 1;
constexpr int LAST_SHORT_HOUR = 6;
constexpr int HOURS_PER_DAY = 24;
}  // namespace

int TowerClockTimeData::GetMinuteInHour(int secondsOfDay) const {
    if (secondsOfDay <= realSecondsStart) {
        return 0;
    }
    // In a 196 s hour starting at 0, second 98 gives 98 / 196 × 60 = 30 and second 194 gives 59;
    // without the float casts the division would truncate to 0.
    if (secondsOfDay < realSecondsFinish) {
        const float fraction =
            static_cast<float>(secondsOfDay - realSecondsStart) / static_cast<float>(totalSecondsInHour);
        return static_cast<int>(fraction * 60.0f);
    }
    return 60;
}

TowerSimulationHourData::TowerSimulationHourData() {
    int start = 0;
    for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
        const bool isShort = hour >= FIRST_SHORT_HOUR && hour <= LAST_SHORT_HOUR;
        const int length =
            isShort ? SHORT_NIGHT_HOUR_SECONDS : TowerConstants::REAL_SECONDS_PER_LONG_SIM_HOUR;
        TowerClockTimeData row;
        row.hourOfDay = hour;
        row.realSecondsStart = start;
        // The finish is inclusive, so hour 0 covers 0–195, hour 1 covers 196–207 and hour 7 starts
        // at 268.
        row.realSecondsFinish = start + length - 1;
        row.totalSecondsInHour = row.realSecondsFinish - row.realSecondsStart + 1;
        // Every hour of the people-flow table has a factor above zero.
        row.shouldReleaseChars = true;
        rows.push_back(row);
        start += length;
    }
    CheckTable(rows);
}

void TowerSimulationHourData::CheckTable(const std::vector<TowerClockTimeData>& rows) {
    if (rows.empty() || rows.front().realSecondsStart != 0) {
        throw TowerError("ERROR - TowerSimulationHourData - first hour not at 0s");
    }
    // 18 × 196 + 6 × 12 = 3600, so the last row must end at 3599; only the two ends of the table
    // are checked.
    if (rows.back().realSecondsFinish != TowerConstants::SECONDS_IN_ONE_HOUR - 1) {
        throw TowerError("ERROR - TowerSimulationHourData - last hour not at 3600s : " +
                         std::to_string(rows.back().realSecondsFinish));
    }
}

const TowerSimulationHourData& TowerSimulationHourData::Get() {
    static const TowerSimulationHourData table;
    return table;
}

const TowerClockTimeData& TowerSimulationHourData::GetSimulationHourInfoByRealSeconds(
    int secondsOfDay) const {
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        if (secondsOfDay >= TowerConstants::SECONDS_IN_ONE_HOUR + 2) {
            throw TowerError("ERROR - realSecondsInCurrentSimDay over 3600?? " +
                             std::to_string(secondsOfDay));
        }
    }
    // Rows ascend, so the first match is the right one; a negative second gives hour 0.
    for (const auto& row : rows) {
        if (row.realSecondsFinish >= secondsOfDay) {
            return row;
        }
    }
    return rows.back();
}
