#pragma once

#include <vector>

#include "data/TowerReportDataTowerCurrentHour.h"
#include "data/TowerReportDataTowerPreviousHour.h"
#include "data/TowerSaveDataReportLineRaw.h"

// The whole tower's report: the open period and up to 12 complete ones, oldest first.
class TowerReportDataTower {
  public:
    TowerReportDataTower();

    // Closes the open period into the complete ones (dropping the oldest beyond 12) and opens the next.
    void ProcessNewSimDay(int newHourIndex);
    // Its one saved line: the open period's revenue, then the complete ones newest first.
    TowerSaveDataReportLineRaw BuildSaveLines(int matchId);
    // Replaces the report with a TOWER_HOUR_LINE's content.
    void LoadSaveLine(const TowerSaveDataReportLineRaw& line);

    TowerReportDataTowerCurrentHour currentHour;
    std::vector<TowerReportDataTowerPreviousHour> previousHours;
};
