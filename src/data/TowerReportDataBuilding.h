#pragma once

#include <vector>

#include "data/TowerReportDataBuildingCurrentHour.h"
#include "data/TowerReportDataBuildingPreviousHour.h"
#include "data/TowerSaveDataReportLineRaw.h"

// One building's report: the open period and up to 12 complete ones, oldest first. The reporting
// drops it before the building is freed.
class TowerReportDataBuilding {
  public:
    TowerReportDataBuilding(int buildingId, int currentHourIndex);

    int BuildingId() const { return buildingId; }
    void ProcessNewSimDay(int newHourIndex);
    // Appends its four saved lines: the open period, then the complete periods' revenue, average
    // people and average rating, newest first.
    void BuildSaveLines(int matchId, std::vector<TowerSaveDataReportLineRaw>& lines);
    // Applies one of its saved lines (any type but TOWER_HOUR_LINE).
    void LoadSaveLine(const TowerSaveDataReportLineRaw& line);
    // Back to a report with nothing in it.
    void Clear();

    TowerReportDataBuildingCurrentHour currentHour;
    std::vector<TowerReportDataBuildingPreviousHour> previousHours;

  private:
    int buildingId;
};
