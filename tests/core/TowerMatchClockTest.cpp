/*
 * Runs a test match against a wall clock the tests control and checks how the time that has passed
 * becomes simulated seconds. A test moves the clock, calls Frame and reads the counters: each
 * frame processes a limited number of one-second ticks from the backlog, and long backlogs take
 * many frames. The second of the simulated day must stay tied to the position in the wall-clock
 * hour through absences, caps and clocks set back. The later tests check what hangs on the ticks,
 * such as day events, free money, notifications and the end of a prize, and the last one the rules
 * for spending and earning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TowerCurrentMatch.h"
#include "support/TowerTestGame.h"

namespace {

int CountEvents(const TowerRecordingAnalyticsSink& sink, const std::string& name) {
    const auto names = sink.AppEventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The invariant that keeps the simulated day on the wall clock: before a tick, the second of the
// day is the processed moment's position in its hour plus one.
int ExpectedSecondOfDay(const TowerCurrentMatch& m) {
    // Example: a match started at 10:07:42 has last processed 10:07:41, which is 461 seconds into
    // the hour. The day must then stand at 462.
    return m.Clock().GetLastProcessedSecondsSinceLastHour() + 1;
}
// The start of the day is negative when the match began partway through an hour. With no ticks
// played and a start of -462 the result is 462.
int SecondOfDay(const TowerCurrentMatch& m) {
    return m.Clock().totalPlayedRealSeconds - m.Clock().currentSimDayStartedAtRealSeconds;
}

// Lets wall-clock time pass with the game closed, then runs frames 1/30 s apart until caught up.
int AwayAndCatchUp(TowerTestGame& t, double seconds) {
    // The whole absence is added in one jump with no frame in between, so the first frame below
    // meets it as a single backlog.
    t.clock.SetLocalNow(t.clock.GetLocalNow().AddSeconds(seconds));
    int frames = 0;
    do {
        // The wall clock keeps moving during the catch-up, so the backlog grows a little with each
        // frame. The loop ends when less than one second is left; the frame limit keeps a stalled
        // clock from hanging the test.
        t.clock.Advance(1.0 / 30.0);
        t.Frame();
        ++frames;
    } while (t.game->CurrentMatch()->Clock().GetSecondsSinceLastProcessedDate() >= 1.0f && frames < 100'000);
    return frames;
}

}  // namespace

TEST(TowerMatchClock, TickBudgetTable) {
    struct Case {
        int backlog;
        int ticks;
    };
    // The cases sit on both sides of each step. Up to 70 seconds the backlog is done whole, then
    // the budget stays at 70 until 1800 seconds raise it to 350, 7200 to 840 and 14400 to 1400.
    const Case cases[] = {{0, 0},      {1, 1},      {69, 69},    {70, 70},     {71, 70},      {1799, 70},
                          {1800, 350}, {7199, 350}, {7200, 840}, {14399, 840}, {14400, 1400}, {57600, 1400}};
    for (const auto& c : cases) {
        EXPECT_EQ(TowerMatchClock::GetTickBudgetForBacklog(c.backlog), c.ticks) << "backlog " << c.backlog;
    }
}

TEST(TowerMatchClock, SlowFrameFactors) {
    // The first flag means the last processing took over 400 ms, the second over 200 ms. When both
    // are set the stronger cut wins, 122 and not 245, and fractions are dropped, so a budget of 1
    // becomes 0.
    EXPECT_EQ(TowerMatchClock::ApplySlowFrameFactor(350, false, true), 245);
    EXPECT_EQ(TowerMatchClock::ApplySlowFrameFactor(350, true, true), 122);
    EXPECT_EQ(TowerMatchClock::ApplySlowFrameFactor(350, true, false), 122);
    EXPECT_EQ(TowerMatchClock::ApplySlowFrameFactor(70, false, false), 70);
    EXPECT_EQ(TowerMatchClock::ApplySlowFrameFactor(1, true, false), 0);
}

TEST(TowerMatchClock, LiveStartFollowsTheWallClock) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 7, 42));
    TowerCurrentMatch& m = t.StartNewMatch();
    EXPECT_TRUE(m.isMatchLive);
    // The day is placed as if it had begun at 10:00:00, 462 seconds before the first tick.
    EXPECT_EQ(m.Clock().currentSimDayStartedAtRealSeconds, -(7 * 60 + 42));
    // One second behind the start, so that the first frame already has exactly one tick to run.
    EXPECT_EQ(m.Clock().lastProcessedDateTime, TowerDateTime::FromCivil(2026, 3, 14, 10, 7, 41));
    EXPECT_EQ(m.Clock().totalPlayedRealSeconds, 0);
    EXPECT_EQ(m.currentMoney, 2'500'000.0);
    EXPECT_EQ(m.lastUsedBuildingId, 10);
    // Starting is allowed once; a second call on a live match throws instead of resetting it.
    EXPECT_THROW(m.StartLiveMatch(), TowerError);

    t.Frame();  // the one second since the start
    EXPECT_EQ(m.Clock().totalPlayedRealSeconds, 1);
    EXPECT_EQ(SecondOfDay(m), 7 * 60 + 42 + 1);
    EXPECT_EQ(m.SimulationInfo().currentHourOfDay, 7);
    // The minute can read 60 while the hour is still 7, so code using it must not assume a range
    // of 0 to 59.
    EXPECT_EQ(m.SimulationInfo().currentMinuteOfHour, 60);
}

TEST(TowerMatchClock, BacklogAtThePauseThreshold) {
    struct Case {
        int backlog;
        int ticks;
        bool paused;
    };
    // 70 seconds fit into one frame and do not pause the game. At 71 a single second is left over,
    // and that is enough to pause it and block commands.
    for (const Case c : {Case{70, 70, false}, Case{71, 70, true}, Case{2000, 350, true}}) {
        TowerTestGame t;
        TowerCurrentMatch& m = t.StartNewMatch();
        // A new match already has a backlog of one second, so one less is added here: 69 more
        // seconds make 70.
        t.clock.SetLocalNow(t.clock.GetLocalNow().AddSeconds(c.backlog - 1));
        t.Frame();
        EXPECT_EQ(m.Clock().lastFrameTicksProcessed, c.ticks) << "backlog " << c.backlog;
        EXPECT_EQ(m.Clock().totalPlayedRealSeconds, c.ticks);
        EXPECT_EQ(m.Clock().isGamePausedDueToSimulation, c.paused);
        EXPECT_EQ(m.IsPendingSimulationBlockingCommands(), c.paused);
        // This keeps the backlog as it was before the frame's ticks. For 71 it reads 71, although
        // only one second remains.
        EXPECT_EQ(m.Clock().gamePausedSimulationSecondsLeft, c.backlog);
    }
}

TEST(TowerMatchClock, SlowFramesShrinkTheNextBudget) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    t.processingTimer.step = 0.3f;  // each frame's ticks seem to take 0.3 s
    // With the second a new match already owes, the backlog is 3000. The frames below take 350,
    // 245, 245 and 122 from it, and it is still at 2160 before the fourth, above the 1800 where
    // the base budget would drop. The changes therefore come from the slow frames alone.
    t.clock.SetLocalNow(t.clock.GetLocalNow().AddSeconds(2999));
    t.Frame();
    EXPECT_EQ(m.Clock().lastFrameTicksProcessed, 350);
    EXPECT_TRUE(m.Clock().wasLastProcessingOver200ms);
    EXPECT_FALSE(m.Clock().wasLastProcessingOver400ms);
    t.Frame();  // backlog 2,650 s after a 0.3 s frame
    EXPECT_EQ(m.Clock().lastFrameTicksProcessed, 245);
    // This frame still runs under the flags left by the one before. Its own 0.5 s only shows in
    // the budget of the following frame.
    t.processingTimer.step = 0.5f;
    t.Frame();
    EXPECT_TRUE(m.Clock().wasLastProcessingOver400ms);
    EXPECT_TRUE(m.Clock().wasLastProcessingOver200ms);
    t.Frame();
    EXPECT_EQ(m.Clock().lastFrameTicksProcessed, 122);
}

TEST(TowerMatchClock, ClockMovedBackSkipsTheTimeAndKeepsTheDayOnTheWallClock) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 30, 0));
    TowerCurrentMatch& m = t.StartNewMatch();
    t.AdvanceSeconds(5);
    const int ticksBefore = m.Clock().totalPlayedRealSeconds;
    const double moneyBefore = m.currentMoney;
    const int hourIndexBefore = m.Clock().currentRealHourIndex;
    t.clock.SetLocalNow(t.clock.GetLocalNow().AddSeconds(-600));
    t.Frame();
    EXPECT_EQ(m.Clock().totalPlayedRealSeconds, ticksBefore) << "no ticks run";
    // The skipped time is given up: the last processed moment jumps back to the new present.
    // Otherwise no tick could run until the clock had made up the 600 seconds.
    EXPECT_EQ(m.Clock().lastProcessedDateTime, t.clock.GetLocalNow());
    EXPECT_EQ(m.currentMoney, moneyBefore);
    EXPECT_EQ(m.Clock().currentRealHourIndex, hourIndexBefore);
    EXPECT_TRUE(t.log.Contains("ERROR - FixNegativeProcessingTime called: -"));
    EXPECT_EQ(SecondOfDay(m), ExpectedSecondOfDay(m));

    // The day goes on from the new wall-clock position instead of sticking at its last minute.
    for (int i = 0; i < 1200; ++i) {
        // From about 10:20:05 these 1200 ticks reach about 10:40:05, so no new hour begins and the
        // second of the day must rise without a reset.
        t.clock.Advance(1.0);
        t.Frame();
        ASSERT_EQ(SecondOfDay(m), ExpectedSecondOfDay(m)) << "tick " << i;
    }
    EXPECT_LT(SecondOfDay(m), 3600);
}

TEST(TowerMatchClock, AbsenceOverSixteenHoursIsCapped) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 20, 0));
    TowerCurrentMatch& m = t.StartNewMatch();
    t.clock.Advance(1.0);
    t.Frame();
    const int hourIndexBefore = m.Clock().currentRealHourIndex;

    // Twenty hours, four more than the cap, so that part of the absence has to be dropped.
    t.clock.SetLocalNow(t.clock.GetLocalNow().AddSeconds(20 * 3600));
    t.clock.Advance(1.0 / 30.0);
    t.Frame();
    EXPECT_EQ(m.Clock().lastFrameTicksProcessed, 1400);
    EXPECT_TRUE(m.Clock().isGamePausedDueToSimulation);
    EXPECT_TRUE(t.log.Contains("(NonExcep) UpdateTickTime - away longer than the idle limit"));
    EXPECT_EQ(SecondOfDay(m), ExpectedSecondOfDay(m)) << "the day is re-anchored after the cap";

    int frames = 1;
    // Looks at the remaining backlog rather than a fixed number of frames, since the budget per
    // frame shrinks as the backlog does.
    while (m.Clock().GetSecondsSinceLastProcessedDate() >= 1.0f) {
        t.clock.Advance(1.0 / 30.0);
        t.Frame();
        ++frames;
        ASSERT_LT(frames, 10'000);
    }
    // Follows from the budget table for 57,600 seconds: 31 frames of 1400 leave 14,200, 9 of 840
    // leave 6,640, 14 of 350 leave 1,740, and 25 of 70 finish it. Together that is 79; a slow
    // frame could only add more.
    EXPECT_GE(frames, 79);
    EXPECT_FALSE(m.Clock().isGamePausedDueToSimulation);
    // 16 hours plus the seconds spent catching up; the 4 hours before are dropped.
    EXPECT_GE(m.Clock().totalPlayedRealSeconds, 1 + 57'600);
    EXPECT_LT(m.Clock().totalPlayedRealSeconds, 1 + 57'600 + 120);
    // Only hours that were simulated advance the index; the four dropped ones do not.
    EXPECT_EQ(m.Clock().currentRealHourIndex - hourIndexBefore, 16);
    EXPECT_EQ(SecondOfDay(m), ExpectedSecondOfDay(m));
}

TEST(TowerMatchClock, EachWallClockHourDuringCatchUpStartsOneDay) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 59, 0));
    TowerCurrentMatch& m = t.StartNewMatch();
    t.clock.Advance(1.0);
    t.Frame();
    // Cleared so that the save request found after the absence must come from the catch-up and not
    // from the start of the match.
    m.isPendingSaveNow = false;
    AwayAndCatchUp(t, 3 * 3600);
    // From 10:59:01 three hours lead to 13:59:01 and pass 11, 12 and 13 o'clock.
    EXPECT_EQ(m.Clock().currentRealHourIndex, 3);
    EXPECT_TRUE(m.isPendingSaveNow);
    EXPECT_EQ(CountEvents(t.analytics, "NEW_DAY_STARTED_NOT_PAUSED"), 0)
        << "those days began while catching up";
    EXPECT_EQ(m.SimulationInfo().currentHourOfDay,
              TowerSimulationHourData::Get().GetSimulationHourInfoByRealSeconds(SecondOfDay(m)).hourOfDay);

    // A day that starts while the match keeps pace is reported.
    const int toNextHour = 3600 - m.Clock().GetLastProcessedSecondsSinceLastHour();
    // The extra second carries the clock past the full hour, so that the new day has begun when
    // the counters are read.
    t.AdvanceSeconds(toNextHour + 1);
    EXPECT_EQ(m.Clock().currentRealHourIndex, 4);
    EXPECT_EQ(CountEvents(t.analytics, "NEW_DAY_STARTED_NOT_PAUSED"), 1);
    EXPECT_EQ(SecondOfDay(m), ExpectedSecondOfDay(m));
}

TEST(TowerMatchClock, RealDayCountsOncePerTwentyFourHourChanges) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 30, 0));
    TowerCurrentMatch& m = t.StartNewMatch();
    // The match begins at hour index 0: its first hour is not a completed day.
    t.AdvanceSeconds(120);
    EXPECT_EQ(m.Clock().currentRealDayIndex, 0);
    EXPECT_EQ(CountEvents(t.analytics, "NEW_REAL_DAY"), 0);

    // Two absences of twelve hours instead of one of 24, because a single one would be cut to
    // sixteen hours and stop at hour index 16.
    AwayAndCatchUp(t, 12 * 3600);
    AwayAndCatchUp(t, 12 * 3600);
    EXPECT_EQ(m.Clock().currentRealHourIndex, 24);
    EXPECT_EQ(m.Clock().currentRealDayIndex, 1);
    EXPECT_EQ(CountEvents(t.analytics, "NEW_REAL_DAY"), 1);
    // The hour index stays at 24 for this minute. The event must come from the change of the index
    // and not from its value on every tick.
    t.AdvanceSeconds(60);
    EXPECT_EQ(CountEvents(t.analytics, "NEW_REAL_DAY"), 1);
}

TEST(TowerMatchClock, TenthRealDaySendsItsMilestone) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 30, 0));
    TowerCurrentMatch& m = t.StartNewMatch();
    // Hour 239 is the last one of day 9, so one more hour reaches 240 = 10 * 24. Both indexes are
    // set together because the day has to agree with the hour.
    m.Clock().currentRealHourIndex = 9 * 24 + 23;
    m.Clock().currentRealDayIndex = 9;
    AwayAndCatchUp(t, 3600);
    EXPECT_EQ(m.Clock().currentRealDayIndex, 10);
    EXPECT_EQ(CountEvents(t.analytics, "REACHED_REAL_DAY_10"), 1);
}

TEST(TowerMatchClock, FreeEarlyMoneyIsPaidFifteenTimes) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    std::vector<int> paidAt;
    double last = m.currentMoney;
    // Runs well past the last payment at tick 297, so a sixteenth one would be caught.
    for (int i = 0; i < 400; ++i) {
        t.clock.Advance(1.0);
        t.Frame();
        if (m.currentMoney != last) {
            paidAt.push_back(m.Clock().totalPlayedRealSeconds);
            EXPECT_EQ(m.currentMoney - last, 500.0);
            last = m.currentMoney;
        }
    }
    ASSERT_EQ(paidAt.size(), 15u);
    EXPECT_EQ(paidAt.front(), 17);
    // Fits a payment every 20 ticks: 17 + 14 * 20 = 297.
    EXPECT_EQ(paidAt.back(), 297);
    EXPECT_EQ(m.currentMoney, 2'500'000.0 + 7'500.0);
}

TEST(TowerMatchClock, OneSimulatedDayHasTwentyFourHoursAndOneHundredTwentyQuarterEvents) {
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 59, 59));
    TowerCurrentMatch& m = t.StartNewMatch();
    t.Frame();  // the last second of the hour
    // Read after the old hour's last second has run, so the next 3600 ticks cover exactly one
    // simulated day.
    const int hoursBefore = m.Clock().simulatedHoursStarted;
    const int quartersBefore = m.Clock().simulatedQuarterHourReadings;
    t.AdvanceSeconds(3600);
    EXPECT_EQ(m.Clock().currentRealHourIndex, 1);
    EXPECT_EQ(m.Clock().simulatedHoursStarted - hoursBefore, 24);
    EXPECT_EQ(m.Clock().simulatedQuarterHourReadings - quartersBefore, 24 * 5);
}

TEST(TowerMatchClock, TickRunsTheLaterStepsInOrder) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    t.Frame();
    EXPECT_EQ(t.recording.quests.ticks, 1);
    EXPECT_EQ(t.recording.tutorial.ticks, 1);
    // The list is compared in order, so moving one of these six checks within the tick fails the
    // test.
    EXPECT_EQ(t.recording.notifications.calls,
              (std::vector<std::string>{"praise", "freecash", "watchvideo", "hidevideo", "unreachable",
                                        "missing"}));
    EXPECT_TRUE(m.Presentation().cacheIsMatchStartAnim);
    t.AdvanceSeconds(3);
    EXPECT_FALSE(m.Presentation().cacheIsMatchStartAnim) << "the start animation ends at tick 4";
    // One save point per tick: the first frame and the three seconds after it.
    EXPECT_EQ(t.saves.savePointsOffered, 4);

    // The next tick consumes this request: it clears the flag and shows one toast, so the notice
    // is not repeated.
    m.isPendingNotifyFloorConstructionFinished = true;
    t.clock.Advance(1.0);
    t.Frame();
    EXPECT_FALSE(m.isPendingNotifyFloorConstructionFinished);
    ASSERT_EQ(t.recording.toasts.toasts.size(), 1u);
    EXPECT_EQ(t.recording.toasts.toasts[0].kind, "basic");
}

// A long run keeps only the last calls: a port storing every tick's would grow without end.
TEST(TowerMatchClock, TheNotificationsPortCountsEveryCallAndKeepsOnlyTheLast) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    t.Frame();
    const int ticksBefore = m.Clock().totalPlayedRealSeconds;
    const long long callsBefore = t.recording.notifications.totalCalls;
    t.AdvanceSeconds(500);
    const auto& port = t.recording.notifications;
    // Six calls per tick, measured against the ticks that really ran rather than the 500 seconds
    // asked for.
    EXPECT_EQ(port.totalCalls - callsBefore, 6LL * (m.Clock().totalPlayedRealSeconds - ticksBefore));
    EXPECT_EQ(port.calls, (std::vector<std::string>{"praise", "freecash", "watchvideo", "hidevideo",
                                                    "unreachable", "missing"}));
}

TEST(TowerMatchClock, DoubleIncomePrizeEnds) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    t.Frame();
    ASSERT_EQ(m.Clock().totalPlayedRealSeconds, 1);
    // Started at tick 1 for 5 seconds, the prize still runs at tick 6, since 6 - 1 is not more
    // than 5. At tick 7 both fields return to -1.
    m.Notifications().prizeDoubleIncomeStartTick = 1;
    m.Notifications().prizeDoubleIncomeSeconds = 5;
    t.AdvanceSeconds(5);
    EXPECT_EQ(m.Notifications().prizeDoubleIncomeSeconds, 5) << "still running at tick 6";
    t.clock.Advance(1.0);
    t.Frame();
    EXPECT_EQ(m.Notifications().prizeDoubleIncomeSeconds, -1);
    EXPECT_EQ(m.Notifications().prizeDoubleIncomeStartTick, -1);
}

TEST(TowerMatchMoney, SpendAndEarnRules) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    using T = TowerMoneyTransactionType;
    // Spending takes negative amounts. A sum that is too large returns false and leaves the money
    // alone, while spending exactly what is there is allowed and ends at 0.
    EXPECT_TRUE(m.SpendMoneyIfAvailable(T::SPEND_NEW_BUILDING, -500'000.0));
    EXPECT_EQ(m.currentMoney, 2'000'000.0);
    EXPECT_FALSE(m.SpendMoneyIfAvailable(T::SPEND_NEW_BUILDING, -2'000'000.5));
    EXPECT_EQ(m.currentMoney, 2'000'000.0);
    EXPECT_TRUE(m.SpendMoneyIfAvailable(T::SPEND_NEW_BUILDING, -2'000'000.0));
    EXPECT_EQ(m.currentMoney, 0.0);
    EXPECT_TRUE(m.SpendMoneyIfAvailable(T::SPEND_NEW_BUILDING, 0.05)) << "below 0.1 in size: nothing to do";
    // A positive amount of real size is a caller's mistake and throws, unlike a lack of money,
    // which only returns false.
    EXPECT_THROW(m.SpendMoneyIfAvailable(T::SPEND_NEW_BUILDING, 10.0), TowerError);
    m.IncreaseCashFromRevenue(120.0, T::INCOME_BUILDING_REVENUE);
    EXPECT_EQ(m.currentMoney, 120.0);
    EXPECT_THROW(m.IncreaseCashFromRevenue(-1.0, T::INCOME_BUILDING_REVENUE), TowerError);
}
