#pragma once

#include <optional>

// One complete day of a report as the charts draw it. Values a report does not keep for that day
// are absent and drawn as nothing, never as zero.
struct TowerReportChartDay {
    // As the top bar counts days: the first day of the tower is day 1.
    int dayNumber = 1;
    double revenue = 0.0;
    std::optional<double> expenses;
    // Average people inside over the day.
    std::optional<double> peopleInside;
    // Rating factor, 0 to 1.
    std::optional<double> ratingFactor;
};
