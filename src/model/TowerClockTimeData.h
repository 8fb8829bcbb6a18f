#pragma once

#include <vector>

// One simulated hour laid over the seconds (0–3599) of a simulated day.
struct TowerClockTimeData {
    int hourOfDay = 0;
    int realSecondsStart = 0;
    int realSecondsFinish = 0;  // inclusive
    int totalSecondsInHour = 0;
    bool shouldReleaseChars = false;

    // 0 at the hour's start, 60 at its last second; in between the whole part of the elapsed fraction × 60.
    int GetMinuteInHour(int secondsOfDay) const;
};

// The hour table of a simulated day: hours 1–6 last 12 s, every other hour 196 s.
class TowerSimulationHourData {
  public:
    // Builds and checks the table; a malformed table is fatal.
    TowerSimulationHourData();
    // The table shared by every match; it never changes after it is built.
    static const TowerSimulationHourData& Get();

    const std::vector<TowerClockTimeData>& Rows() const { return rows; }
    // The first row that ends at or after the second; past 3599 the last row.
    const TowerClockTimeData& GetSimulationHourInfoByRealSeconds(int secondsOfDay) const;

    static void CheckTable(const std::vector<TowerClockTimeData>& rows);

  private:
    std::vector<TowerClockTimeData> rows;
};
