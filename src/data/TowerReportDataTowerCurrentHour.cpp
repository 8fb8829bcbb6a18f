/*
 * Sums the tower's amounts by transaction type and derives revenue and expense totals when they
 * are asked for. Adding an amount marks the totals stale, and the next getter recomputes both. The
 * static type checks also serve the building's open period, so both reports split revenue and
 * expenses in the same way.
 */
#include "data/TowerReportDataTowerCurrentHour.h"

#include <string>

#include "base/TowerError.h"

namespace {
// Both limits rest on the order of the enumeration: expense types come first, up to this one, and
// the loading type is last. A type added elsewhere in the order changes how it is counted.
constexpr int LAST_EXPENSE_TYPE = static_cast<int>(TowerMoneyTransactionType::SPEND_BUY_GEMS);
constexpr int LAST_TRANSACTION_TYPE = static_cast<int>(TowerMoneyTransactionType::INCOME_LOAD_CURRENT_HOUR);
}  // namespace

bool TowerReportDataTowerCurrentHour::IsKnownTransactionType(TowerMoneyTransactionType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= LAST_TRANSACTION_TYPE;
}

// Tests the upper limit only, so a negative value would count as an expense; callers check that
// the type is known first.
bool TowerReportDataTowerCurrentHour::IsExpenseType(TowerMoneyTransactionType type) {
    return static_cast<int>(type) <= LAST_EXPENSE_TYPE;
}

void TowerReportDataTowerCurrentHour::CheckKnownTransactionType(TowerMoneyTransactionType type) {
    if (!IsKnownTransactionType(type)) {
        throw TowerError("RebuildRevenueAndExpensesCache: unknown TowerMoneyTransactionType: " +
                         std::to_string(static_cast<int>(type)));
    }
}

void TowerReportDataTowerCurrentHour::Initialize(int index) {
    reportHourIndex = index;
    reportLineRevenue.clear();
    isCacheCorrect = false;
    cachedTotalRevenue = 0.0;
    cachedTotalExpense = 0.0;
}

void TowerReportDataTowerCurrentHour::AddRevenueOrExpense(double amount, TowerMoneyTransactionType type) {
    // Checking first keeps an unknown type from getting a map entry, which would make every later
    // rebuild throw.
    CheckKnownTransactionType(type);
    reportLineRevenue[type] += amount;
    isCacheCorrect = false;
}

double TowerReportDataTowerCurrentHour::GetTotalRevenue() {
    if (!isCacheCorrect) {
        RebuildRevenueAndExpensesCache();
    }
    return cachedTotalRevenue;
}

double TowerReportDataTowerCurrentHour::GetTotalExpenses() {
    if (!isCacheCorrect) {
        RebuildRevenueAndExpensesCache();
    }
    return cachedTotalExpense;
}

TowerReportDataTowerPreviousHour TowerReportDataTowerCurrentHour::BuildConsolidated() {
    // Braces evaluate from left to right: the revenue getter refreshes both totals if needed, and
    // the expense getter then reads the cache.
    return {reportHourIndex, GetTotalRevenue(), GetTotalExpenses()};
}

void TowerReportDataTowerCurrentHour::RebuildRevenueAndExpensesCache() {
    double revenue = 0.0;
    double expense = 0.0;
    // The map's order is the enumeration's.
    for (const auto& [type, amount] : reportLineRevenue) {
        // The map is public, so a type can get in without passing AddRevenueOrExpense.
        CheckKnownTransactionType(type);
        if (IsExpenseType(type)) {
            expense += amount;
        } else {
            revenue += amount;
        }
    }
    // Stored only after the whole map has been summed, so a throw in the loop leaves the old
    // totals marked stale.
    cachedTotalRevenue = revenue;
    cachedTotalExpense = expense;
    isCacheCorrect = true;
}
