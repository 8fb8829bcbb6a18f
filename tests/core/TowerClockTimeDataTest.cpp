/*
 * Checks how a real second of the day becomes a simulated hour and minute, and which events that
 * brings. The hour table maps 3,600 real seconds to 24 hours of unequal length; the simulation
 * info looks up its row on each update and compares it with the update before to flag new minutes,
 * quarters and hours. Because those flags depend on the previous update, the tests first feed in
 * an earlier second. The final test checks how well each goal suits the hour.
 */
#include "model/TowerClockTimeData.h"

#include <gtest/gtest.h>

#include "base/TowerError.h"
#include "model/TowerMatchSimulationInfo.h"

TEST(TowerSimulationHourData, HourTableBoundaries) {
    struct Case {
        int secondsOfDay;
        int hour;
        int minute;
    };
    // Seconds are counted from the start of the hour. Second 562 is 98 s into hour 8, half of its
    // 196 s, so minute 30. At night a second is worth five minutes: 206 is 10 s into hour 1, so
    // minute 50. The last second of an hour gives minute 60, as 207 does where the plain step
    // would give 55.
    const Case cases[] = {
        {0, 0, 0},    {1, 0, 0},    {195, 0, 60}, {196, 1, 0},   {197, 1, 5},    {206, 1, 50}, {207, 1, 60},
        {208, 2, 0},  {255, 5, 60}, {256, 6, 0},  {267, 6, 60},  {268, 7, 0},    {463, 7, 60}, {464, 8, 0},
        {562, 8, 30}, {659, 8, 60}, {660, 9, 0},  {3404, 23, 0}, {3599, 23, 60},
    };
    const auto& table = TowerSimulationHourData::Get();
    for (const auto& c : cases) {
        const auto& row = table.GetSimulationHourInfoByRealSeconds(c.secondsOfDay);
        EXPECT_EQ(row.hourOfDay, c.hour) << "second " << c.secondsOfDay;
        EXPECT_EQ(row.GetMinuteInHour(c.secondsOfDay), c.minute) << "second " << c.secondsOfDay;
    }
    ASSERT_EQ(table.Rows().size(), 24u);
    for (const auto& row : table.Rows()) {
        // Six night hours of 12 s and eighteen others of 196 s make 72 + 3,528 = 3,600 s, one real
        // hour for each simulated day.
        const bool isNight = row.hourOfDay >= 1 && row.hourOfDay <= 6;
        EXPECT_EQ(row.totalSecondsInHour, isNight ? 12 : 196) << "hour " << row.hourOfDay;
        EXPECT_TRUE(row.shouldReleaseChars);
    }
}

TEST(TowerSimulationHourData, BeyondTheDayGivesTheLastHour) {
    if (TOWER_IS_DEVELOPMENT_BUILD) {
        // A development build still accepts 3601, two seconds past the final second 3599, and
        // throws from there on. Other builds give the last hour for later seconds.
        EXPECT_EQ(TowerSimulationHourData::Get().GetSimulationHourInfoByRealSeconds(3601).hourOfDay, 23);
        EXPECT_THROW(TowerSimulationHourData::Get().GetSimulationHourInfoByRealSeconds(3602), TowerError);
    } else {
        EXPECT_EQ(TowerSimulationHourData::Get().GetSimulationHourInfoByRealSeconds(5000).hourOfDay, 23);
    }
}

TEST(TowerSimulationHourData, MalformedTablesAreFatal) {
    std::vector<TowerClockTimeData> rows(2);
    // Finish seconds are inclusive. This row starts at second 1 and leaves second 0 without an
    // hour.
    rows[0] = {0, 1, 1799, 1799, true};
    rows[1] = {1, 1800, 3599, 1800, true};
    try {
        TowerSimulationHourData::CheckTable(rows);
        FAIL();
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "ERROR - TowerSimulationHourData - first hour not at 0s");
    }
    rows[0].realSecondsStart = 0;
    // The start is repaired first, so that the check gets as far as the end of the table. The
    // message carries the finish it found, 3500.
    rows[1].realSecondsFinish = 3500;
    try {
        TowerSimulationHourData::CheckTable(rows);
        FAIL();
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "ERROR - TowerSimulationHourData - last hour not at 3600s : 3500");
    }
    rows[1].realSecondsFinish = 3599;
    EXPECT_NO_THROW(TowerSimulationHourData::CheckTable(rows));
}

namespace {
struct TickFlags {
    int minute;
    bool newMinute;
    bool newQuarter;
    bool newHour;
};
TickFlags Tick(TowerMatchSimulationInfo& info, int second) {
    // The second argument is subtracted from the first to get the second of the day, so passing 0
    // lets the tests name that second directly.
    info.UpdateData(second, 0, false);
    return {info.currentMinuteOfHour, info.isCurrentTickNewSimMinute, info.isCurrentTickNewSimQuarterHour,
            info.isCurrentTickNewSimHour};
}
}  // namespace

TEST(TowerMatchSimulationInfo, LastSecondOfAnHourThenTheNextHour) {
    TowerMatchSimulationInfo info;
    // Stops at 462, which is minute 59 of hour 7, so that the next tick changes the minute but not
    // the hour.
    for (int s = 440; s < 463; ++s) {
        Tick(info, s);
    }
    // Second 463 is minute 60 of hour 7: a quarter-hour event (60 is divisible by 15) but no revenue quarter.
    const TickFlags last = Tick(info, 463);
    EXPECT_EQ(info.currentHourOfDay, 7);
    EXPECT_EQ(last.minute, 60);
    EXPECT_TRUE(last.newMinute);
    EXPECT_FALSE(last.newQuarter);
    EXPECT_FALSE(last.newHour);
    // Second 464 starts hour 8 at minute 0: quarter-hour event and revenue quarter.
    const TickFlags next = Tick(info, 464);
    EXPECT_EQ(info.currentHourOfDay, 8);
    EXPECT_EQ(next.minute, 0);
    EXPECT_TRUE(next.newMinute);
    EXPECT_TRUE(next.newQuarter);
    EXPECT_TRUE(next.newHour);
}

TEST(TowerMatchSimulationInfo, EachLongHourHasFourRevenueQuartersAndFiveQuarterEvents) {
    TowerMatchSimulationInfo info;
    // Leaves the info in hour 7, so second 464 counts as a new hour in the loop.
    Tick(info, 463);
    int revenueQuarters = 0, quarterEvents = 0, newHours = 0;
    for (int s = 464; s <= 659; ++s) {  // all of hour 8
        const TickFlags f = Tick(info, s);
        revenueQuarters += f.newQuarter ? 1 : 0;
        // About three seconds share each minute here, so newMinute is needed to count a minute
        // once. The events fall on minutes 0, 15, 30, 45 and 60, and the one at 60 is no revenue
        // quarter.
        quarterEvents += (f.newMinute && f.minute % 15 == 0) ? 1 : 0;
        newHours += f.newHour ? 1 : 0;
    }
    EXPECT_EQ(revenueQuarters, 4);
    EXPECT_EQ(quarterEvents, 5);
    EXPECT_EQ(newHours, 1);
}

TEST(TowerMatchSimulationInfo, NightHoursStepByFiveMinutes) {
    TowerMatchSimulationInfo info;
    Tick(info, 195);
    std::vector<int> minutes;
    for (int s = 196; s <= 207; ++s) {
        minutes.push_back(Tick(info, s).minute);
    }
    // Twelve seconds give twelve steps; 55 is missing because the last second jumps to 60.
    EXPECT_EQ(minutes, (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60}));
}

TEST(TowerMatchSimulationInfo, MatchLoadTickReportsNoNewTime) {
    TowerMatchSimulationInfo info;
    Tick(info, 300);
    // The flag silences the events of this tick, but the time itself still moves: second 700 lies
    // in hour 9.
    info.isCurrentTickMatchLoad = true;
    const TickFlags f = Tick(info, 700);
    EXPECT_FALSE(f.newHour);
    EXPECT_FALSE(f.newMinute);
    EXPECT_FALSE(f.newQuarter);
    EXPECT_EQ(info.currentHourOfDay, 9);
}

TEST(TowerMatchSimulationInfo, SecondOfDayBoundsAndErrors) {
    TowerMatchSimulationInfo info;
    // The second of the day is held at 3599, while the total played keeps the full 5000.
    info.UpdateData(5000, 0, true);
    EXPECT_EQ(info.SecondsOfCurrentDay(), 3599);
    EXPECT_EQ(info.currentHourOfDay, 23);
    EXPECT_TRUE(info.isPausedDueToSimulation);
    EXPECT_EQ(info.totalSecondsPlayed, 5000);
    try {
        // 10 - 11 gives -1. A negative second of the day is an error and is not raised to 0.
        info.UpdateData(10, 11, false);
        FAIL();
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "ERROR TickUpdateSimulationHourMinute :  -1");
    }
}

TEST(TowerMatchSimulationInfo, GoalTimeCompatibilityByHour) {
    using O = TowerCharacterObjectiveType;
    using T = TowerTimeCompatibilityWithGoal;
    struct Case {
        O objective;
        int hour;
        T expected;
    };
    // Opening times may run past midnight: the happy hour bar is best at 19, still acceptable at 1
    // and closed at 2. Entering and leaving the tower are tried at noon and count as closed.
    const Case cases[] = {
        {O::THEATRE, 16, T::ACCEPTABLE_TIME},         {O::THEATRE, 18, T::BEST_TIME},
        {O::THEATRE, 3, T::BUILDING_CLOSED},          {O::THEATRE, 0, T::ACCEPTABLE_TIME},
        {O::WORK_TWO_HOURS, 9, T::BEST_TIME},         {O::WORK_TWO_HOURS, 19, T::ACCEPTABLE_TIME},
        {O::WORK_TWO_HOURS, 3, T::ACCEPTABLE_TIME},   {O::COFFEE_BREAK, 7, T::BEST_TIME},
        {O::COFFEE_BREAK, 20, T::ACCEPTABLE_TIME},    {O::LUNCH_OR_DINNER, 0, T::BEST_TIME},
        {O::LUNCH_OR_DINNER, 1, T::ACCEPTABLE_TIME},  {O::LUNCH_OR_DINNER, 2, T::BUILDING_CLOSED},
        {O::LUNCH_OR_DINNER, 11, T::ACCEPTABLE_TIME}, {O::LUNCH_OR_DINNER, 15, T::BEST_TIME},
        {O::LUNCH_OR_DINNER, 17, T::BUILDING_CLOSED}, {O::SHOPPING, 22, T::BEST_TIME},
        {O::SHOPPING, 23, T::ACCEPTABLE_TIME},        {O::SHOPPING, 7, T::BUILDING_CLOSED},
        {O::HAPPY_HOUR_BAR, 19, T::BEST_TIME},        {O::HAPPY_HOUR_BAR, 1, T::ACCEPTABLE_TIME},
        {O::HAPPY_HOUR_BAR, 2, T::BUILDING_CLOSED},   {O::HOTEL_SLEEP, 2, T::BEST_TIME},
        {O::HOTEL_SLEEP, 4, T::ACCEPTABLE_TIME},      {O::HOTEL_SLEEP, 12, T::BUILDING_CLOSED},
        {O::ENTER_TOWER, 12, T::BUILDING_CLOSED},     {O::EXIT_TOWER, 12, T::BUILDING_CLOSED},
    };
    TowerMatchSimulationInfo info;
    for (const auto& c : cases) {
        // Set directly, without an update, since the hour is what the answer is tested against.
        info.currentHourOfDay = c.hour;
        EXPECT_EQ(info.GetCurrentTimeCompatibilityWithGoal(c.objective), c.expected)
            << TowerEnumMethods<O>::GetStringOfType(c.objective) << " at hour " << c.hour;
    }
}
