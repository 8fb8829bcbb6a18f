#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

// Numeric helpers every part of the synthesizer shares. Exponentials, sines and tangents are our
// own polynomials built only from exactly rounded operations, so a sound renders to the same bytes
// on every machine: the C library picks different code for different processors.
class TowerSynthMath {
  public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double TWO_PI = 2.0 * PI;
    static constexpr double LN2 = 0.69314718055994530942;
    static constexpr double LOG2_E = 1.44269504088896340736;
    static constexpr double LOG2_10 = 3.32192809488736234787;

    // sin(2*pi*cycles) for any cycles, to within 1e-13.
    static double SineOfCycles(double cycles) {
        double r = cycles - std::floor(cycles + 0.5);  // [-0.5, 0.5)
        if (r > 0.25) {
            r = 0.5 - r;
        } else if (r < -0.25) {
            r = -0.5 - r;
        }
        const double x = TWO_PI * r;  // [-pi/2, pi/2]
        const double x2 = x * x;
        // Taylor series to x^17; its error at pi/2 is below 1e-13.
        double sum = 1.0 / 355687428096000.0;
        sum = 1.0 / 1307674368000.0 - x2 * sum;
        sum = 1.0 / 6227020800.0 - x2 * sum;
        sum = 1.0 / 39916800.0 - x2 * sum;
        sum = 1.0 / 362880.0 - x2 * sum;
        sum = 1.0 / 5040.0 - x2 * sum;
        sum = 1.0 / 120.0 - x2 * sum;
        sum = 1.0 / 6.0 - x2 * sum;
        return x * (1.0 - x2 * sum);
    }
    static double CosineOfCycles(double cycles) { return SineOfCycles(cycles + 0.25); }
    // tan(x) for |x| < pi/2.
    static double Tan(double radians) {
        const double cycles = radians / TWO_PI;
        return SineOfCycles(cycles) / CosineOfCycles(cycles);
    }

    // 2^x to within a few units in the last place; 0 far below and huge far above.
    static double Exp2(double x) {
        if (x < -1000.0) {
            return 0.0;
        }
        if (x > 1000.0) {
            x = 1000.0;
        }
        const double whole = std::floor(x + 0.5);
        const double t = (x - whole) * LN2;  // |t| <= 0.35
        // Taylor series of e^t to t^13, then the whole power of two put straight into the exponent.
        double sum = 1.0 / 6227020800.0;
        sum = sum * t + 1.0 / 479001600.0;
        sum = sum * t + 1.0 / 39916800.0;
        sum = sum * t + 1.0 / 3628800.0;
        sum = sum * t + 1.0 / 362880.0;
        sum = sum * t + 1.0 / 40320.0;
        sum = sum * t + 1.0 / 5040.0;
        sum = sum * t + 1.0 / 720.0;
        sum = sum * t + 1.0 / 120.0;
        sum = sum * t + 1.0 / 24.0;
        sum = sum * t + 1.0 / 6.0;
        sum = sum * t + 0.5;
        sum = sum * t + 1.0;
        sum = sum * t + 1.0;
        const auto exponent = static_cast<std::int64_t>(whole);
        if (exponent < -1022) {
            return std::ldexp(sum, static_cast<int>(exponent));
        }
        return sum * std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52U);
    }
    static double Exp(double x) { return Exp2(x * LOG2_E); }
    static double Pow10(double x) { return Exp2(x * LOG2_10); }

    static double DbToGain(double db) { return Pow10(db / 20.0); }
    // Silence reads as -200 dB rather than minus infinity, so reports stay printable. (Reports only.)
    static double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }
    static double SemitonesToRatio(double semitones) { return Exp2(semitones / 12.0); }
    static double MidiToHz(double midiNote) { return 440.0 * SemitonesToRatio(midiNote - 69.0); }
};
