#pragma once

// Numbers as text, the same on every device: "." as decimal separator, no digit grouping, no exponent,
// never touched by the process locale.

#include <string>

class TowerNumberText {
  public:
    static constexpr char DecimalSeparator = '.';

    static std::string IntegerText(long long value);
    // The fixed texts for values that are not numbers: "NaN", "Infinity", "-Infinity".
    static std::string NonFiniteText(double value);
    // The value cut toward zero to a whole number, in plain digits at any magnitude ("0", never "-0").
    static std::string TruncatedText(double value);
    // `number` rounded to `digits` significant digits, halves away from zero; magnitudes up to 0.1 give "0".
    static std::string SignificantDigits(double number, int digits, bool showTrailingZeros,
                                         bool alwaysShowDecimalSeparator);

  private:
    // value = digits × 10^exponent, digits without leading zeros.
    struct DecimalDigits {
        std::string digits;
        int exponent = 0;
    };
    // The decimal form of a positive finite magnitude: 15 significant digits (the precision a double
    // holds faithfully, so binary noise such as 1.2349999999999999 reads as 1.235), or the shortest
    // exact round-trip form when more digits are wanted.
    static DecimalDigits DecimalDigitsOf(double magnitude, int wantedDigits);
    static void RoundHalfAwayFromZero(DecimalDigits& value, int digits);
};
