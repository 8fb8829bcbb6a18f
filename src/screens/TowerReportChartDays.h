#pragma once

#include <vector>

#include "screens/TowerReportChartDay.h"

class TowerMatchReportingManager;

// The complete days of a match's report (at most twelve), oldest first, for the charts.
class TowerReportChartDays {
  public:
    // The whole tower: its revenue and expenses, the people inside all its buildings and their mean
    // rating, each day the buildings reported.
    static std::vector<TowerReportChartDay> OfTower(const TowerMatchReportingManager& reporting);
    // One building: its revenue, people inside and rating; buildings have no expenses of their own.
    // Empty for a building without report data.
    static std::vector<TowerReportChartDay> OfBuilding(const TowerMatchReportingManager& reporting,
                                                       int buildingId);
};
