#pragma once

#include <map>

#include "base/TowerSharedEnums.h"
#include "data/TowerReportDataBuildingPreviousHour.h"

// A building's open report period: amounts by transaction type and the quarter-hour readings of
// people inside and rating, with totals and averages cached until the next change.
class TowerReportDataBuildingCurrentHour {
  public:
    void Initialize(int index);
    void AddRevenueOrExpense(double amount, TowerMoneyTransactionType type);
    void AddReading(int peopleCount, float ratingFactor);
    double GetTotalRevenue();
    double GetTotalExpenses();
    float GetAvgPeopleCount();
    float GetAvgRating();
    TowerReportDataBuildingPreviousHour BuildConsolidated();

    int reportHourIndex = -1;
    std::map<TowerMoneyTransactionType, double> reportLineRevenue;
    int totalAverageValueReadings = 0;
    float totalPeopleCountSum = 0.0f;
    float totalRatingSum = 0.0f;
    bool isCacheCorrect = false;
    double cachedTotalRevenue = 0.0;
    double cachedTotalExpense = 0.0;
    float cachedAvgPeopleCount = 0.0f;
    float cachedAvgRating = 0.0f;

  private:
    void RebuildAllCachedValues();
};
