#pragma once

#include <map>

#include "base/TowerSharedEnums.h"
#include "data/TowerReportDataTowerPreviousHour.h"

// The tower's open report period: amounts summed by transaction type, totals cached until the next
// change.
class TowerReportDataTowerCurrentHour {
  public:
    // Expenses are the SPEND_ types, revenue the INCOME_ types.
    static bool IsKnownTransactionType(TowerMoneyTransactionType type);
    static bool IsExpenseType(TowerMoneyTransactionType type);
    // Fails like the cache rebuild for a type that is not one of the twelve, so a bad type is caught
    // where it comes in rather than when the day closes.
    static void CheckKnownTransactionType(TowerMoneyTransactionType type);

    void Initialize(int index);
    void AddRevenueOrExpense(double amount, TowerMoneyTransactionType type);
    double GetTotalRevenue();
    double GetTotalExpenses();
    TowerReportDataTowerPreviousHour BuildConsolidated();

    int reportHourIndex = -1;
    std::map<TowerMoneyTransactionType, double> reportLineRevenue;
    bool isCacheCorrect = false;
    double cachedTotalRevenue = 0.0;
    double cachedTotalExpense = 0.0;

  private:
    void RebuildRevenueAndExpensesCache();
};
