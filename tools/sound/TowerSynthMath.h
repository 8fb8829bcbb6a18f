#pragma once

#include <cmath>

// Small numeric helpers every part of the synthesizer shares. The sine is our own polynomial so the
// rendered files do not hang on the C library's sine.
class TowerSynthMath {
  public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double TWO_PI = 2.0 * PI;

    static double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
    // Silence reads as -200 dB rather than minus infinity, so reports stay printable.
    static double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }
    static double MidiToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }
    static double SemitonesToRatio(double semitones) { return std::pow(2.0, semitones / 12.0); }

    // sin(2*pi*cycles) for any cycles, to within 1e-7.
    static double SineOfCycles(double cycles) {
        double r = cycles - std::floor(cycles + 0.5);  // [-0.5, 0.5)
        if (r > 0.25) {
            r = 0.5 - r;
        } else if (r < -0.25) {
            r = -0.5 - r;
        }
        const double x = TWO_PI * r;  // [-pi/2, pi/2]
        const double x2 = x * x;
        // Taylor series to x^13; its error at pi/2 is below 1e-9.
        return x * (1.0 + x2 * (-1.0 / 6.0 +
                                x2 * (1.0 / 120.0 +
                                      x2 * (-1.0 / 5040.0 +
                                            x2 * (1.0 / 362880.0 +
                                                  x2 * (-1.0 / 39916800.0 + x2 * (1.0 / 6227020800.0)))))));
    }
};
