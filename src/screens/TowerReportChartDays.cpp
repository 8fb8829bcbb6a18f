/*
 * Turns the periods kept in the report into chart days, in the order the report holds them. For
 * the tower, revenue and expenses come from its own periods, while people and rating are first
 * gathered over the buildings and then matched by day index. A single building needs no gathering.
 */
#include "screens/TowerReportChartDays.h"

#include <cmath>
#include <map>

#include "core/TowerMatchReportingManager.h"

namespace {

struct BuildingSums {
    double people = 0.0;
    double rating = 0.0;
    int buildings = 0;
};

}  // namespace

std::vector<TowerReportChartDay> TowerReportChartDays::OfTower(const TowerMatchReportingManager& reporting) {
    // The buildings' days, by the report's day index.
    std::map<int, BuildingSums> byDay;
    for (const auto& building : reporting.ReportBuildingList()) {
        for (const auto& day : building->previousHours) {
            // The first building of a day creates its zeroed sums here and is counted at once, so
            // an entry found later has at least one building and the mean never divides by zero.
            BuildingSums& sums = byDay[day.reportHourIndex];
            sums.people += day.finalAveragePeopleCount;
            sums.rating += day.finalAverageRating;
            ++sums.buildings;
        }
    }
    std::vector<TowerReportChartDay> days;
    for (const auto& period : reporting.ReportTower().previousHours) {
        TowerReportChartDay day;
        // The index counts from zero: index 0 is day 1.
        day.dayNumber = period.reportHourIndex + 1;
        day.revenue = period.totalRevenue;
        // Spending is recorded as negative amounts; the chart stands it up as a bar.
        if (period.totalExpenses) {
            day.expenses = std::abs(*period.totalExpenses);
        }
        // Two buildings with 10 and 20 people and ratings 0.4 and 0.8 give 30 people and a rating
        // of 0.6. A day no building reported leaves both values absent.
        if (const auto found = byDay.find(period.reportHourIndex); found != byDay.end()) {
            day.peopleInside = found->second.people;
            day.ratingFactor = found->second.rating / found->second.buildings;
        }
        days.push_back(day);
    }
    return days;
}

std::vector<TowerReportChartDay> TowerReportChartDays::OfBuilding(const TowerMatchReportingManager& reporting,
                                                                  int buildingId) {
    std::vector<TowerReportChartDay> days;
    const TowerReportDataBuilding* building = reporting.FindReportBuilding(buildingId);
    if (building == nullptr) {
        return days;
    }
    for (const auto& period : building->previousHours) {
        TowerReportChartDay day;
        day.dayNumber = period.reportHourIndex + 1;
        day.revenue = period.totalRevenue;
        day.peopleInside = period.finalAveragePeopleCount;
        day.ratingFactor = period.finalAverageRating;
        days.push_back(day);
    }
    return days;
}
