#pragma once

// A complete report period of the whole tower.
struct TowerReportDataTowerPreviousHour {
    int reportHourIndex = 0;
    double totalRevenue = 0.0;
};
