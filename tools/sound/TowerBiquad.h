/*
 * Filters a signal one sample at a time, carrying two state values between calls, so each
 * independent signal needs its own instance.
 */
#pragma once

// A second-order section, b0..b2 over 1, a1, a2, in double precision.
struct TowerBiquadCoefficients {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

class TowerBiquad {
  public:
    explicit TowerBiquad(const TowerBiquadCoefficients& coefficients) : c(coefficients) {}

    double Process(double x) {
        const double y = c.b0 * x + z1;
        // This still needs the old z2, so it must run before z2 is overwritten.
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        return y;
    }
    const TowerBiquadCoefficients& Coefficients() const { return c; }

  private:
    TowerBiquadCoefficients c;
    double z1 = 0.0;
    double z2 = 0.0;
};
