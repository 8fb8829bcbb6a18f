/*
 * Checks how TowerUtils turns seconds into short duration texts, in three forms, and hours and
 * minutes into a clock text. Values are cut, not rounded, so a unit never shows before it is
 * complete. Negative, huge and non-finite input must still give readable text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "text/TowerUtils.h"

namespace {

struct DurationCase {
    float seconds;
    const char* text;
};

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

}  // namespace

// Seconds show below 20 minutes and minutes below 4 hours: 1199 gives "19min 59s" and 1200
// "20min", 14399 gives "3h 59min" and 14400 "4h". From one day on hours stay beside the days,
// however many there are. A smaller unit of zero is left out, so 60 is "1min". The powers of two
// are exact as float, which allows exact expected days.
TEST(TowerUtilsTime, DurationShowsTwoUnitsOnlyWhileTheSmallerOneMatters) {
    const DurationCase cases[] = {
        {0, "0s"},
        {45, "45s"},
        {59.9f, "59s"},
        {60, "1min"},
        {90, "1min 30s"},
        {1199, "19min 59s"},
        {1200, "20min"},
        {1230, "20min"},
        {3599, "59min"},
        {3600, "1h"},
        {3700, "1h 1min"},
        {10920, "3h 2min"},
        {14399, "3h 59min"},
        {14400, "4h"},
        {16200, "4h"},
        {86399, "23h"},
        {86400, "1d"},
        {90000, "1d 1h"},
        {190800, "2d 5h"},
        {1125899906842624.0f, "13031248921d 18h"},        // 2^50
        {1152921504606846976.0f, "13343998895912d 13h"},  // 2^60
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TowerUtils::GetTimeFormatted(c.seconds), c.text);
    }
}

TEST(TowerUtilsTime, OnlyLargestUnit) {
    const DurationCase cases[] = {
        {0, "0s"},    {59.9f, "59s"}, {90, "1min"},  {3599, "59min"}, {3600, "1h"},
        {3700, "1h"}, {86399, "23h"}, {86400, "1d"}, {200000, "2d"},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TowerUtils::GetTimeFormattedOnlyLargestUnit(c.seconds), c.text);
    }
}

// Days are not used, so 90000 s is 25h, and below a minute the text is "0min". The four-hour rule
// still holds: 14460 s is 4h 1min but shows "4h".
TEST(TowerUtilsTime, UpToMinutesCountsHoursBeyondADay) {
    const DurationCase cases[] = {
        {0, "0min"},  {45, "0min"},        {90, "1min"},  {3599, "59min"}, {3600, "1h"},   {3700, "1h 1min"},
        {7200, "2h"}, {14399, "3h 59min"}, {14400, "4h"}, {14460, "4h"},   {90000, "25h"},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TowerUtils::GetTimeFormattedUpToMinutes(c.seconds), c.text);
    }
}

// The sign shows only if something is left after cutting: -30 gives "-30s", but "0min" in the form
// that ends at minutes.
TEST(TowerUtilsTime, NegativeDurationsKeepTheirUnitsBehindASign) {
    const struct {
        float seconds;
        const char* full;
        const char* largest;
        const char* upToMinutes;
    } cases[] = {
        {-0.5f, "0s", "0s", "0min"},          {-30, "-30s", "-30s", "0min"},
        {-90, "-1min 30s", "-1min", "-1min"}, {-3700, "-1h 1min", "-1h", "-1h 1min"},
        {-90000, "-1d 1h", "-1d", "-25h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TowerUtils::GetTimeFormatted(c.seconds), c.full);
        EXPECT_EQ(TowerUtils::GetTimeFormattedOnlyLargestUnit(c.seconds), c.largest);
        EXPECT_EQ(TowerUtils::GetTimeFormattedUpToMinutes(c.seconds), c.upToMinutes);
    }
}

TEST(TowerUtilsTime, ValuesBeyondAnyIntegerAndNonNumbersNeverBreakTheText) {
    // About 3.4028e38 s divided by 86400 is about 3.9385e33 days, a number of 34 digits: 17
    // written out and 17 zeros. No integer type of the language is sure to hold it.
    const std::string largestFloatDays = "39384530860940843" + std::string(17, '0') + "d";
    EXPECT_EQ(TowerUtils::GetTimeFormatted(std::numeric_limits<float>::max()), largestFloatDays);
    EXPECT_EQ(TowerUtils::GetTimeFormattedOnlyLargestUnit(std::numeric_limits<float>::max()),
              largestFloatDays);
    EXPECT_EQ(TowerUtils::GetTimeFormatted(-std::numeric_limits<float>::max()), "-" + largestFloatDays);
    // The list compiles because the three functions share one signature; an overload of one of
    // them would make its address ambiguous here.
    for (const auto format : {&TowerUtils::GetTimeFormatted, &TowerUtils::GetTimeFormattedOnlyLargestUnit,
                              &TowerUtils::GetTimeFormattedUpToMinutes}) {
        EXPECT_EQ(format(NOT_A_NUMBER), "NaN");
        EXPECT_EQ(format(INFINITE), "Infinity");
        EXPECT_EQ(format(-INFINITE), "-Infinity");
    }
}

// Minutes past 59 are held at 59 and do not carry into the hour: 13 and 60 give "13:59". Negative
// fields show as zero.
TEST(TowerUtilsTime, ClockPadsToTwoDigitsAndShowsTheLastSecondAsMinute59) {
    const struct {
        int hour;
        int minute;
        const char* text;
    } cases[] = {
        {7, 5, "07:05"},
        {0, 0, "00:00"},
        {9, 9, "09:09"},
        {10, 10, "10:10"},
        {23, 59, "23:59"},
        {13, 60, "13:59"},
        {13, 999, "13:59"},
        // The clock fields start unset (-99) until the first tick.
        {-99, -99, "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        EXPECT_EQ(TowerUtils::GetTimeFormattedForClock(c.hour, c.minute), c.text);
    }
}
