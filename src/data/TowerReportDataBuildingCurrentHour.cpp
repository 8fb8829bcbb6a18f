/*
 * Collects a building's amounts and readings while a period is open and works out totals and
 * averages on demand. Changes made through the methods only mark the cache stale; the next getter
 * rebuilds all four cached figures in one pass. Code that writes the public sums directly must
 * leave the cache marked stale, as it is after Initialize.
 */
#include "data/TowerReportDataBuildingCurrentHour.h"

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "data/TowerReportDataTowerCurrentHour.h"

void TowerReportDataBuildingCurrentHour::Initialize(int index) {
    reportHourIndex = index;
    reportLineRevenue.clear();
    totalAverageValueReadings = 0;
    totalPeopleCountSum = 0.0f;
    totalRatingSum = 0.0f;
    // Left stale on purpose: a rebuild without readings gives the rating set for that case, not
    // the 0 stored below.
    isCacheCorrect = false;
    cachedTotalRevenue = 0.0;
    cachedTotalExpense = 0.0;
    cachedAvgPeopleCount = 0.0f;
    cachedAvgRating = 0.0f;
}

void TowerReportDataBuildingCurrentHour::AddRevenueOrExpense(double amount, TowerMoneyTransactionType type) {
    // Checked before the map is touched, since operator[] would create an entry for an unknown
    // type.
    TowerReportDataTowerCurrentHour::CheckKnownTransactionType(type);
    reportLineRevenue[type] += amount;
    isCacheCorrect = false;
}

void TowerReportDataBuildingCurrentHour::AddReading(int peopleCount, float ratingFactor) {
    ++totalAverageValueReadings;
    totalPeopleCountSum += static_cast<float>(peopleCount);
    totalRatingSum += ratingFactor;
    isCacheCorrect = false;
}

double TowerReportDataBuildingCurrentHour::GetTotalRevenue() {
    if (!isCacheCorrect) {
        RebuildAllCachedValues();
    }
    return cachedTotalRevenue;
}

double TowerReportDataBuildingCurrentHour::GetTotalExpenses() {
    if (!isCacheCorrect) {
        RebuildAllCachedValues();
    }
    return cachedTotalExpense;
}

float TowerReportDataBuildingCurrentHour::GetAvgPeopleCount() {
    if (!isCacheCorrect) {
        RebuildAllCachedValues();
    }
    return cachedAvgPeopleCount;
}

float TowerReportDataBuildingCurrentHour::GetAvgRating() {
    if (!isCacheCorrect) {
        RebuildAllCachedValues();
    }
    return cachedAvgRating;
}

TowerReportDataBuildingPreviousHour TowerReportDataBuildingCurrentHour::BuildConsolidated() {
    // The first getter rebuilds a stale cache and the two after it reuse the result, so all three
    // figures describe the same state.
    return {reportHourIndex, GetTotalRevenue(), GetAvgPeopleCount(), GetAvgRating()};
}

void TowerReportDataBuildingCurrentHour::RebuildAllCachedValues() {
    // Averages are per reading: people counts of 4 and 8 give 12 / 2 = 6. Without readings the
    // division is skipped.
    if (totalAverageValueReadings > 0) {
        const auto readings = static_cast<float>(totalAverageValueReadings);
        cachedAvgPeopleCount = totalPeopleCountSum / readings;
        cachedAvgRating = totalRatingSum / readings;
    } else {
        cachedAvgPeopleCount = 0.0f;
        cachedAvgRating = TowerConstants::REPORT_RATING_WITHOUT_READINGS;
    }
    double revenue = 0.0;
    double expense = 0.0;
    // The map's order is the enumeration's.
    for (const auto& [type, amount] : reportLineRevenue) {
        // Expenses are kept as negative amounts and income as positive ones; 0 passes on either
        // side. A sum with the wrong sign throws before the cache is marked correct, so the next
        // getter fails again instead of returning old totals.
        if (TowerReportDataTowerCurrentHour::IsExpenseType(type)) {
            if (amount > 0.0) {
                throw TowerError("Spend not negative!!");
            }
            expense += amount;
        } else {
            if (amount < 0.0) {
                throw TowerError("Income not positive!!");
            }
            revenue += amount;
        }
    }
    cachedTotalRevenue = revenue;
    cachedTotalExpense = expense;
    isCacheCorrect = true;
}
