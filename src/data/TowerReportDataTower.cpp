/*
 * Keeps the revenue history of the whole tower and stores it in a single saved line. The open
 * period's revenue sits in values[0] and the complete periods follow from the newest back. Loading
 * replaces the whole report, with period indexes derived from the open period's index.
 */
#include "data/TowerReportDataTower.h"

#include "base/TowerConstants.h"
#include "base/TowerError.h"

TowerReportDataTower::TowerReportDataTower() {
    currentHour.Initialize(0);
}

void TowerReportDataTower::ProcessNewSimDay(int newHourIndex) {
    // Consolidating comes before Initialize, which empties the amounts it sums up.
    previousHours.push_back(currentHour.BuildConsolidated());
    if (previousHours.size() > static_cast<std::size_t>(TowerConstants::MAX_REPORT_SIM_DAYS)) {
        previousHours.erase(previousHours.begin());
    }
    currentHour.Initialize(newHourIndex);
}

TowerSaveDataReportLineRaw TowerReportDataTower::BuildSaveLines(int matchId) {
    // The line must have exactly one place for the open period plus one for each complete period
    // it can carry; changing either constant alone stops the build here.
    static_assert(TowerConstants::MAX_HOURS_REVENUE_REPORT + 1 == TowerSaveDataReportLineRaw::NUM_FIELDS);
    TowerSaveDataReportLineRaw line;
    line.matchId = matchId;
    line.realHourIndex = currentHour.reportHourIndex;
    line.reportLineType = TowerSaveDataReportLineType::TOWER_HOUR_LINE;
    line.buildingId = 0;
    line.values[0] = currentHour.GetTotalRevenue();
    std::size_t k = 0;
    for (auto it = previousHours.rbegin();
         it != previousHours.rend() && k < static_cast<std::size_t>(TowerConstants::MAX_HOURS_REVENUE_REPORT);
         ++it, ++k) {
        // The offset of 1 skips the open period: the newest complete period goes to values[1], the
        // one before it to values[2].
        line.values[1 + k] = it->totalRevenue;
    }
    return line;
}

void TowerReportDataTower::LoadSaveLine(const TowerSaveDataReportLineRaw& line) {
    if (!line.HasValuesInRange()) {
        throw TowerError(
            TowerSaveDataReportLineRaw::FormatErrorMessage(TowerSaveDataReportLineRaw::NUM_TEXT_FIELDS));
    }
    const int h = line.realHourIndex;
    currentHour.Initialize(h);
    currentHour.AddRevenueOrExpense(line.values[0], TowerMoneyTransactionType::INCOME_LOAD_CURRENT_HOUR);
    previousHours.clear();
    // The complete periods run newest first until the first value that is not above 0, and never past
    // the line's last value.
    for (int i = 1; i < TowerSaveDataReportLineRaw::NUM_FIELDS; ++i) {
        const double revenue = line.values[static_cast<std::size_t>(i)];
        if (!(revenue > 0.0)) {
            break;
        }
        // Inserting at the front turns the newest-first line into an oldest-first list. With h =
        // 10, i = 1 adds period 9 and i = 2 puts period 8 before it. Expenses stay unknown because
        // the line does not hold them.
        previousHours.insert(previousHours.begin(),
                             TowerReportDataTowerPreviousHour{h - i, revenue, std::nullopt});
    }
}
