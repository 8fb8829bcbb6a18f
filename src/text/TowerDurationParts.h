#pragma once

// A number of seconds cut into days, hours, minutes and seconds for the duration texts. Works on the
// magnitude in double precision, so NaN, infinities and huge values never reach an integer conversion.

#include <string>

class TowerDurationParts {
  public:
    // `seconds` is truncated toward zero to whole seconds first.
    static TowerDurationParts FromSeconds(double seconds);

    bool isFinite = true;
    double nonFiniteValue = 0.0;  // the original value when it is not finite
    bool isNegative = false;      // a negative, non-zero whole number of seconds
    double wholeSeconds = 0.0;    // magnitude
    double days = 0.0;            // wholeSeconds / 86400
    double totalHours = 0.0;      // wholeSeconds / 3600, not reduced to a day
    int hourOfDay = 0;            // 0 … 23
    int minuteOfHour = 0;         // 0 … 59
    int secondOfMinute = 0;       // 0 … 59

    // "-" for negative durations, else empty.
    std::string SignText() const { return isNegative ? "-" : ""; }
};
