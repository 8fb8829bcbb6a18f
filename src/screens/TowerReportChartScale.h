#pragma once

// The value axis of a chart: from zero to a round top at or above the largest value (1, 2, 2.5 or 5
// times a power of ten), so its labels read as round numbers, and where a value stands on it.
class TowerReportChartScale {
  public:
    // A top for values up to `largest`; 1 when there is nothing above zero to show.
    static double NiceTop(double largest);

    explicit TowerReportChartScale(double largest) : top(NiceTop(largest)) {}
    double Top() const { return top; }
    // The value's height as a fraction of the axis, clamped to 0..1 (negative values at zero).
    double Fraction(double value) const;

  private:
    double top;
};
