#pragma once

// A complete report period of one building: what it earned, how full it was and how it was rated.
struct TowerReportDataBuildingPreviousHour {
    int reportHourIndex = 0;
    double totalRevenue = 0.0;
    float finalAveragePeopleCount = 0.0f;
    float finalAverageRating = 0.0f;  // rating factor 0…1
};
