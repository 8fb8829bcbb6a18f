/*
 * Truncates a prize to its thousands or, failing that, its millions, so 12,900 becomes 12,000,
 * while 1,500,000 (1500 thousands, 1 million) fits neither range and passes unchanged.
 */
#include "core/TowerPrizeRounding.h"

#include <cmath>

namespace {

constexpr double THOUSAND = 1'000.0;
constexpr double MILLION = 1'000'000.0;
constexpr double LEAST_UNITS = 10.0;
constexpr double MOST_UNITS = 999.0;

bool IsInRoundedRange(double units) {
    return units >= LEAST_UNITS && units <= MOST_UNITS;
}

}  // namespace

double TowerPrizeRounding::Round(double value) {
    const double thousands = std::trunc(value / THOUSAND);
    if (IsInRoundedRange(thousands)) {
        return thousands * THOUSAND;
    }
    const double millions = std::trunc(value / MILLION);
    if (IsInRoundedRange(millions)) {
        return millions * MILLION;
    }
    return value;
}
