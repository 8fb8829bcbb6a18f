/*
 * Cuts a number of seconds into a sign, days and clock parts. Values that are not finite leave
 * early, flagged and kept as given. The rest are split with integer division where that is exact,
 * and with trunc and fmod on doubles above that limit.
 */
#include "text/TowerDurationParts.h"

#include <cmath>

#include "base/TowerConstants.h"

namespace {

// Below 2^53 whole doubles convert to long long exactly and integer division is exact.
constexpr double EXACT_INTEGER_LIMIT = 9007199254740992.0;

}  // namespace

TowerDurationParts TowerDurationParts::FromSeconds(double seconds) {
    TowerDurationParts parts;
    if (!std::isfinite(seconds)) {
        parts.isFinite = false;
        parts.nonFiniteValue = seconds;
        return parts;
    }
    const double whole = std::trunc(seconds);
    // Tested after truncation, so -0.5 becomes zero and gets no minus sign.
    parts.isNegative = whole < 0;
    parts.wholeSeconds = std::fabs(whole);
    constexpr long long secondsPerDay = TowerConstants::SECONDS_IN_ONE_DAY;
    constexpr long long secondsPerHour = TowerConstants::SECONDS_IN_ONE_HOUR;
    if (parts.wholeSeconds < EXACT_INTEGER_LIMIT) {
        // 93784 s gives 1 day, 26 total hours, and 2 h 3 min 4 s within the day.
        const auto s = static_cast<long long>(parts.wholeSeconds);
        parts.days = static_cast<double>(s / secondsPerDay);
        parts.totalHours = static_cast<double>(s / secondsPerHour);
        parts.hourOfDay = static_cast<int>((s / secondsPerHour) % 24);
        parts.minuteOfHour = static_cast<int>((s / 60) % 60);
        parts.secondOfMinute = static_cast<int>(s % 60);
    } else {
        const double s = parts.wholeSeconds;
        parts.days = std::trunc(s / static_cast<double>(secondsPerDay));
        parts.totalHours = std::trunc(s / static_cast<double>(secondsPerHour));
        // The remainder is below 24, so it fits an int however large totalHours is.
        parts.hourOfDay = static_cast<int>(std::fmod(parts.totalHours, 24.0));
        parts.minuteOfHour = static_cast<int>(std::fmod(std::trunc(s / 60.0), 60.0));
        parts.secondOfMinute = static_cast<int>(std::fmod(s, 60.0));
    }
    return parts;
}
