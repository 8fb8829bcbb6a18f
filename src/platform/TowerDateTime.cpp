/*
 * Converts between calendar fields and one signed count of microseconds since 1970 in local civil
 * time. FromCivil and ParseIso build the count, and ToCivil splits it again for the getters and
 * ToIsoString. Arithmetic and comparison work on the count alone, so carries over days, months and
 * leap years need no code of their own.
 */
#include "platform/TowerDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::int64_t MICROS_PER_SECOND = 1'000'000;
constexpr std::int64_t SECONDS_PER_DAY = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment rounds
    // down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Gives the days before the month, counted from March 1: March gives 2 / 5 = 0 and April 155 /
    // 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01, so the latter comes out as day
    // 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and eras.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that dividing by 365 gives the year of the era: the last day,
    // 146096, becomes 145999 and gives 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Rounds down where plain division rounds toward zero. One microsecond before 1970 is thus second
// -1 with microsecond 999999, not a negative fraction.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

bool ParseFixed(std::string_view text, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > text.size()) {
        return false;
    }
    const char* first = text.data() + pos;
    const char* last = first + len;
    // from_chars alone would accept a minus sign, or stop early at a stray character and still
    // succeed.
    for (const char* c = first; c != last; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
    }
    return std::from_chars(first, last, out).ec == std::errc{};
}

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

}  // namespace

// Does not check ranges; times beyond the day carry over, so hour 24 is the next midnight.
TowerDateTime TowerDateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                       int microsecond) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
    return TowerDateTime(seconds * MICROS_PER_SECOND + microsecond);
}

TowerDateTime TowerDateTime::FromMicrosSinceEpoch(std::int64_t m) {
    return TowerDateTime(m);
}

std::optional<TowerDateTime> TowerDateTime::ParseIso(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micro = 0;
    // The length test comes first because the fixed positions after it are read unchecked.
    if (text.size() < 19 || !ParseFixed(text, 0, 4, year) || text[4] != '-' ||
        !ParseFixed(text, 5, 2, month) || text[7] != '-' || !ParseFixed(text, 8, 2, day) ||
        (text[10] != 'T' && text[10] != ' ') || !ParseFixed(text, 11, 2, hour) || text[13] != ':' ||
        !ParseFixed(text, 14, 2, minute) || text[16] != ':' || !ParseFixed(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (text.size() > 19) {
        const std::size_t digits = text.size() - 20;
        if (text[19] != '.' || digits == 0 || digits > 6 || !ParseFixed(text, 20, digits, micro)) {
            return std::nullopt;
        }
        // Scales the fraction to six digits: ".25" is read as 25 and becomes 250000.
        for (std::size_t i = digits; i < 6; ++i) {
            micro *= 10;
        }
    }
    // The month is tested before DaysInMonth, which uses it as an array index.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    return FromCivil(year, month, day, hour, minute, second, micro);
}

TowerDateTime::Civil TowerDateTime::ToCivil() const {
    const std::int64_t totalSeconds = FloorDiv(micros, MICROS_PER_SECOND);
    const std::int64_t days = FloorDiv(totalSeconds, SECONDS_PER_DAY);
    const std::int64_t secondOfDay = totalSeconds - days * SECONDS_PER_DAY;
    Civil c{};
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secondOfDay / 3600);
    c.minute = static_cast<int>(secondOfDay / 60 % 60);
    c.second = static_cast<int>(secondOfDay % 60);
    c.microsecond = static_cast<int>(micros - totalSeconds * MICROS_PER_SECOND);
    return c;
}

// Leaves out a zero fraction; for years of four digits ParseIso reads both forms back.
std::string TowerDateTime::ToIsoString() const {
    const Civil c = ToCivil();
    char buffer[48];
    if (c.microsecond == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                      c.minute, c.second);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", c.year, c.month, c.day,
                      c.hour, c.minute, c.second, c.microsecond);
    }
    return buffer;
}

// Each getter runs the whole conversion again.
int TowerDateTime::Year() const {
    return ToCivil().year;
}
int TowerDateTime::Month() const {
    return ToCivil().month;
}
int TowerDateTime::Day() const {
    return ToCivil().day;
}
int TowerDateTime::Hour() const {
    return ToCivil().hour;
}
int TowerDateTime::Minute() const {
    return ToCivil().minute;
}
int TowerDateTime::Second() const {
    return ToCivil().second;
}
int TowerDateTime::Microsecond() const {
    return ToCivil().microsecond;
}

TowerDateTime TowerDateTime::AddSeconds(double seconds) const {
    // Rounding to the nearest microsecond keeps steps such as 0.1 from losing one to truncation.
    return TowerDateTime(micros + static_cast<std::int64_t>(std::llround(seconds * MICROS_PER_SECOND)));
}

// Stays in integers, so large counts are not rounded through a double.
TowerDateTime TowerDateTime::AddWholeSeconds(std::int64_t seconds) const {
    return TowerDateTime(micros + seconds * MICROS_PER_SECOND);
}

// Negative when the other time is later.
double TowerDateTime::SecondsSince(const TowerDateTime& other) const {
    return static_cast<double>(micros - other.micros) / static_cast<double>(MICROS_PER_SECOND);
}
