#pragma once

#include <optional>

// A complete report period of the whole tower.
struct TowerReportDataTowerPreviousHour {
    int reportHourIndex = 0;
    double totalRevenue = 0.0;
    // Known for the periods closed since the tower was opened: the saved report keeps revenue only.
    std::optional<double> totalExpenses;
};
