/*
 * Turns one building's report into four saved lines and back, and moves the report on when a
 * period closes. Closing consolidates the open period onto the end of the complete ones and starts
 * a fresh one. Saving writes the open period first, then one line per figure with the newest
 * period at values[0]. Loading relies on that order, because the open-period line creates the list
 * entries that the other three lines fill in.
 */
#include "data/TowerReportDataBuilding.h"

#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"

namespace {

using LineType = TowerSaveDataReportLineType;
using Line = TowerSaveDataReportLineRaw;
constexpr std::size_t SAVED_PERIODS = static_cast<std::size_t>(TowerConstants::MAX_HOURS_REVENUE_REPORT);

// The field of a complete period that a previous-periods line holds.
template <typename Apply>
void ForFieldOfLine(LineType type, TowerReportDataBuildingPreviousHour& period, Apply&& apply) {
    // The two types without a field in a complete period leave the switch and reach the throw, as
    // does a value outside the enumeration.
    switch (type) {
        case LineType::BUILDING_PREVHOURS_REVENUE:
            apply(period.totalRevenue);
            return;
        case LineType::BUILDING_PREVHOURS_AVG_PEOPLE:
            apply(period.finalAveragePeopleCount);
            return;
        case LineType::BUILDING_PREVHOURS_AVG_RATING:
            apply(period.finalAverageRating);
            return;
        case LineType::BUILDING_CURRENT_HOUR:
        case LineType::TOWER_HOUR_LINE:
            break;
    }
    throw TowerError("ERRO - switch nao implementado!! " + std::to_string(static_cast<int>(type)));
}

// The type of the field picks the overload, so revenue keeps its double precision while the
// averages are converted to float.
void AssignSavedValue(double& field, double value) {
    field = value;
}
void AssignSavedValue(float& field, double value) {
    field = Line::ValueAsFloat(value);
}

}  // namespace

TowerReportDataBuilding::TowerReportDataBuilding(int buildingId, int currentHourIndex)
    : buildingId(buildingId) {
    currentHour.Initialize(currentHourIndex);
}

void TowerReportDataBuilding::ProcessNewSimDay(int newHourIndex) {
    // This has to come before Initialize, which clears the sums it reads. If consolidating throws,
    // both the list and the open period are still as they were.
    previousHours.push_back(currentHour.BuildConsolidated());
    if (previousHours.size() > static_cast<std::size_t>(TowerConstants::MAX_REPORT_SIM_DAYS)) {
        previousHours.erase(previousHours.begin());
    }
    currentHour.Initialize(newHourIndex);
}

void TowerReportDataBuilding::BuildSaveLines(int matchId, std::vector<Line>& lines) {
    Line current;
    current.matchId = matchId;
    current.realHourIndex = currentHour.reportHourIndex;
    current.reportLineType = LineType::BUILDING_CURRENT_HOUR;
    current.buildingId = buildingId;
    current.values[Line::CURRENT_HOUR_REVENUE] = currentHour.GetTotalRevenue();
    current.values[Line::CURRENT_HOUR_READINGS] = currentHour.totalAverageValueReadings;
    current.values[Line::CURRENT_HOUR_PEOPLE_SUM] = currentHour.totalPeopleCountSum;
    current.values[Line::CURRENT_HOUR_RATING_SUM] = currentHour.totalRatingSum;
    // The number of complete periods goes with the open period so that loading can size the list
    // before their values arrive.
    current.values[Line::CURRENT_HOUR_PREVIOUS_COUNT] = static_cast<double>(previousHours.size());
    lines.push_back(current);

    for (const LineType type : {LineType::BUILDING_PREVHOURS_REVENUE, LineType::BUILDING_PREVHOURS_AVG_PEOPLE,
                                LineType::BUILDING_PREVHOURS_AVG_RATING}) {
        // The copy takes over the match, period index and building. Its values are then zeroed, so
        // places beyond the last complete period hold 0 rather than the open period's figures.
        Line periods = current;
        periods.reportLineType = type;
        periods.values.fill(0.0);
        std::size_t k = 0;
        // With periods 5, 6 and 7 in the list, values[0] gets period 7, values[1] period 6 and
        // values[2] period 5.
        for (auto it = previousHours.rbegin(); it != previousHours.rend() && k < SAVED_PERIODS; ++it, ++k) {
            ForFieldOfLine(type, *it, [&](auto& field) { periods.values[k] = static_cast<double>(field); });
        }
        lines.push_back(periods);
    }
}

void TowerReportDataBuilding::LoadSaveLine(const Line& line) {
    // Counts and sums become ints, floats and list sizes below: only values that fit come this far.
    if (!line.HasValuesInRange()) {
        throw TowerError(Line::FormatErrorMessage(Line::NUM_TEXT_FIELDS));
    }
    const int h = line.realHourIndex;
    if (line.reportLineType == LineType::BUILDING_CURRENT_HOUR) {
        currentHour.Initialize(h);
        // Revenue comes back as one sum under the loading type; its split by transaction type and
        // the expenses are not in the line.
        currentHour.AddRevenueOrExpense(line.values[Line::CURRENT_HOUR_REVENUE],
                                        TowerMoneyTransactionType::INCOME_LOAD_CURRENT_HOUR);
        currentHour.totalAverageValueReadings = Line::ValueAsCount(line.values[Line::CURRENT_HOUR_READINGS]);
        currentHour.totalPeopleCountSum = Line::ValueAsFloat(line.values[Line::CURRENT_HOUR_PEOPLE_SUM]);
        currentHour.totalRatingSum = Line::ValueAsFloat(line.values[Line::CURRENT_HOUR_RATING_SUM]);
        const int n = Line::ValueAsCount(line.values[Line::CURRENT_HOUR_PREVIOUS_COUNT]);
        previousHours.assign(static_cast<std::size_t>(n), TowerReportDataBuildingPreviousHour{});
        for (int i = 0; i < n; ++i) {
            // Indexes are not saved per period but counted back from the open one: with h = 10 and
            // n = 3 the periods become 7, 8 and 9.
            previousHours[static_cast<std::size_t>(i)].reportHourIndex = h - n + i;
        }
        return;
    }
    // The newest complete period takes values[0]; only the periods the open-period line set up are
    // filled.
    const std::size_t n = previousHours.size();
    for (std::size_t k = 0; k < n && k < SAVED_PERIODS; ++k) {
        const double value = line.values[k];
        // This mirrors the saving order: with n = 3, k = 0 fills element 2, the newest, and k = 2
        // fills element 0.
        ForFieldOfLine(line.reportLineType, previousHours[n - 1 - k],
                       [value](auto& field) { AssignSavedValue(field, value); });
    }
}

// The building id stays, so the emptied report still belongs to the same building.
void TowerReportDataBuilding::Clear() {
    previousHours.clear();
    currentHour.Initialize(0);
}
