/*
 * Picks a chart's round top from its largest value and measures values against it.
 */
#include "screens/TowerReportChartScale.h"

#include <algorithm>
#include <cmath>

double TowerReportChartScale::NiceTop(double largest) {
    // Negated so that NaN is caught too; a top of 1 keeps Fraction's division defined.
    if (!(largest > 0.0) || !std::isfinite(largest)) {
        return 1.0;
    }
    // For 3200 the power is 1000; steps 1, 2 and 2.5 fall short, so the top is 5000.
    const double power = std::pow(10.0, std::floor(std::log10(largest)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // A hair of tolerance: 2000 stays 2000 rather than 2500 after the division's rounding.
        if (largest <= step * power * (1.0 + 1e-9)) {
            return step * power;
        }
    }
    return 10.0 * power;
}

double TowerReportChartScale::Fraction(double value) const {
    if (!(value > 0.0)) {
        return 0.0;
    }
    return std::min(1.0, value / top);
}
