#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerTowerDefsRaw.h"
#include "support/TowerOutcomesKeptGame.h"
#include "support/TowerTestGame.h"

namespace {

using O = TowerCharacterObjectiveType;
using HourKey = std::pair<int, int>;  // simulated day, hour

constexpr double FRAME_SECONDS = 1.0 / 30.0;
constexpr int VISITORS_AT_ONCE = 600;

// What a test sees of the match frame by frame while it catches up: every hour of the report and
// every outcome entry with the largest count it was seen with (an entry only grows until the list
// forgets it).
struct CatchUpWatch {
    void Look(const TowerCurrentMatch& m) {
        for (const TowerMatchHourRecord& h : m.HourlyTally().ClosedHours()) {
            hours[{h.simDay, h.simHour}] = h;
        }
        for (const auto& [key, outcome] : m.mapOutcomesByKey) {
            int& count = outcomes[key].second;
            outcomes[key].first = outcome;
            count = std::max(count, outcome.countOfElements);
        }
    }
    std::map<HourKey, TowerMatchHourRecord> hours;
    std::map<std::uint64_t, std::pair<TowerCharacterObjectiveOutcome, int>> outcomes;
};

// Away for `seconds`, then frames 1/30 s apart until caught up, as the game runs them.
void AwayAndCatchUp(TowerTestGame& game, int seconds, CatchUpWatch* watch = nullptr) {
    TowerCurrentMatch& m = *game.game->CurrentMatch();
    game.clock.SetLocalNow(game.clock.GetLocalNow().AddWholeSeconds(seconds));
    int frames = 0;
    do {
        game.clock.Advance(FRAME_SECONDS);
        game.Frame();
        if (watch != nullptr) {
            watch->Look(m);
        }
        ++frames;
    } while (m.Clock().GetSecondsSinceLastProcessedDate() >= 1.0f && frames < 100'000);
}

}  // namespace

namespace {

// The first shipped tower built with its full-tower layout (the simulator's `fill`): every floor and
// building type of it. With `isKeepingOutcomes` the match's notification checks are left out, so
// the outcome list keeps every outcome the match records.
class FullFirstTower {
  public:
    explicit FullFirstTower(bool isKeepingOutcomes)
        : game(TowerTestGame::DefaultStart(),
               std::vector<std::string>{TowerTestGame::ShippedConfigFolder(),
                                        TowerTestGame::ShippedLayoutsFolder()}) {
        if (isKeepingOutcomes) {
            keptOutcomes.InstallIn(game);
        }
        match = &game.StartNewMatch(TowerTowerSlot::TOWER_01);
        std::string refusal;
        if (!match->BuildFullTowerLayout(
                TowerFullTowerLayout::Load(game.resources, match->GetTowerDef().towerId), refusal)) {
            throw TowerError("the full tower could not be built: " + refusal);
        }
    }

    TowerOutcomesKeptNotifications keptOutcomes;
    TowerTestGame game;
    TowerCurrentMatch* match = nullptr;
};

// Ten hours away from the full tower right after a crowd came in, watched frame by frame: the
// summary, and what the report and the outcome list held before and while it was caught up.
struct TenHoursAway {
    explicit TenHoursAway(bool isKeepingOutcomes) : tower(isKeepingOutcomes), m(*tower.match) {
        tower.game.AdvanceSeconds(600);
        // More people at once than its offices and cafés take, so some find no building meanwhile.
        m.VisitorFlow().ReleaseNewVisitorsNow(VISITORS_AT_ONCE);
        openBefore = m.HourlyTally().OpenHourSoFar(m.GetRunningTotals());
        firstHour = {openBefore.simDay, openBefore.simHour};
        before.Look(m);
        moneyBefore = m.currentMoney;
        ticksBefore = m.Clock().totalPlayedRealSeconds;
        watch = before;
        AwayAndCatchUp(tower.game, 36'000, &watch);
        openAfter = m.HourlyTally().OpenHourSoFar(m.GetRunningTotals());
        // The outcomes seen in the hours caught up, less those recorded before leaving.
        for (const auto& [key, entry] : watch.outcomes) {
            const auto& [outcome, count] = entry;
            if (HourKey{outcome.simDay, outcome.simHour} < firstHour) {
                continue;
            }
            const auto earlier = before.outcomes.find(key);
            const int recorded = count - (earlier == before.outcomes.end() ? 0 : earlier->second.second);
            (outcome.wasBuildingFound ? visits : missing[outcome.refObjectiveType]) += recorded;
        }
    }

    // The report's hours from the one the absence began in, less what that hour had seen before.
    std::pair<int, int> ReportArrivalsAndDepartures(int& hoursCounted) const {
        int arrivals = openAfter.arrivals - openBefore.arrivals;
        int departures = openAfter.departures - openBefore.departures;
        hoursCounted = 0;
        for (const auto& [key, h] : watch.hours) {
            if (key >= firstHour) {
                arrivals += h.arrivals;
                departures += h.departures;
                ++hoursCounted;
            }
        }
        return {arrivals, departures};
    }

    FullFirstTower tower;
    TowerCurrentMatch& m;
    TowerMatchHourRecord openBefore;
    TowerMatchHourRecord openAfter;
    HourKey firstHour;
    CatchUpWatch before;
    CatchUpWatch watch;
    double moneyBefore = 0.0;
    int ticksBefore = 0;
    int visits = 0;
    std::map<O, int> missing;
};

}  // namespace

// Every outcome kept: the summary agrees exactly with the money, the report's hours and the outcomes
// the match recorded while it caught up.
TEST(TowerMatchAwaySummary, TenHoursAwayFromAFullTowerAgreeWithTheMoneyTheReportAndTheOutcomes) {
    const TenHoursAway away(true);
    const TowerCurrentMatch& m = away.m;
    ASSERT_TRUE(m.AwayTally().HasPendingSummary());
    const TowerAwaySummary& s = *m.AwayTally().LastSummary();

    EXPECT_EQ(s.secondsAway, 36'000);
    EXPECT_EQ(s.secondsSimulated, m.Clock().totalPlayedRealSeconds - away.ticksBefore);
    EXPECT_EQ(s.moneyAtStart, away.moneyBefore);
    EXPECT_EQ(s.moneyAtEnd, m.currentMoney);
    EXPECT_GT(s.earnedTotal, 0.0);
    EXPECT_NEAR(s.earnedTotal, (m.currentMoney - away.moneyBefore) + s.spentTotal, 1e-9 * s.earnedTotal);
    double bySource = 0.0;
    for (const auto& e : s.earnedBySource) {
        bySource += e.amount;
    }
    EXPECT_NEAR(bySource, s.earnedTotal, 1e-9 * s.earnedTotal);

    int hoursCounted = 0;
    const auto [arrivals, departures] = away.ReportArrivalsAndDepartures(hoursCounted);
    EXPECT_GE(hoursCounted, 10 * 24) << "ten simulated days were caught up";
    EXPECT_GT(s.visitorsArrived, 0);
    EXPECT_EQ(s.visitorsArrived, arrivals);
    EXPECT_EQ(s.visitorsLeft, departures);

    EXPECT_GT(away.visits, 0);
    EXPECT_EQ(s.visitsCompleted, away.visits);
    ASSERT_FALSE(s.topMissingBuildings.empty()) << "a full tower still turns some visitors away";
    std::map<O, int> missing = away.missing;
    int smallestNamed = s.topMissingBuildings.front().count;
    for (const auto& named : s.topMissingBuildings) {
        EXPECT_GT(missing[named.objective], 0)
            << named.buildingCode << " is named without a recorded outcome";
        EXPECT_EQ(named.count, missing[named.objective]) << named.buildingCode;
        smallestNamed = std::min(smallestNamed, named.count);
    }
    // Nothing left out was missed more often (leaving the tower names no building).
    int totalMissing = 0;
    for (const auto& [objective, count] : missing) {
        totalMissing += count;
        const bool isNamed = std::any_of(s.topMissingBuildings.begin(), s.topMissingBuildings.end(),
                                         [&](const auto& named) { return named.objective == objective; });
        if (!isNamed && objective != O::EXIT_TOWER) {
            EXPECT_LE(count, smallestNamed) << TowerCharacterObjectiveTypeMethods::GetStringOfType(objective);
        }
    }
    EXPECT_GE(s.objectivesAbandoned, totalMissing) << "every objective recorded as missing was abandoned";
    EXPECT_TRUE(s.floorsBecameUnreachable.empty());
}

// With the game's own notification checks, which clear the outcome list as it goes: the list can no
// longer give the counts, but the summary still counts everything it held, and names a missing
// building only when an outcome recorded it.
TEST(TowerMatchAwaySummary, TheSummaryKeepsWhatTheClearedOutcomeListLost) {
    const TenHoursAway away(false);
    const TowerCurrentMatch& m = away.m;
    ASSERT_TRUE(m.AwayTally().HasPendingSummary());
    const TowerAwaySummary& s = *m.AwayTally().LastSummary();
    int hoursCounted = 0;
    const auto [arrivals, departures] = away.ReportArrivalsAndDepartures(hoursCounted);
    EXPECT_EQ(s.visitorsArrived, arrivals);
    EXPECT_EQ(s.visitorsLeft, departures);
    EXPECT_GE(s.visitsCompleted, away.visits);
    std::map<O, int> missing = away.missing;
    for (const auto& named : s.topMissingBuildings) {
        EXPECT_GT(missing[named.objective], 0)
            << named.buildingCode << " is named without a recorded outcome";
        EXPECT_GE(named.count, missing[named.objective]) << named.buildingCode;
    }
    EXPECT_NEAR(s.earnedTotal, (m.currentMoney - away.moneyBefore) + s.spentTotal, 1e-9 * s.earnedTotal);
}

TEST(TowerMatchAwaySummary, OnlyAnAbsenceOfMoreThanTenMinutesIsSummedUp) {
    const struct {
        int secondsAway;
        bool hasSummary;
    } cases[] = {{30, false}, {600, false}, {601, true}, {7'200, true}};
    for (const auto& c : cases) {
        TowerTestGame game;
        TowerCurrentMatch& m = game.StartMatchWithFreeFloors(2);
        ASSERT_LT(m.Clock().GetSecondsSinceLastProcessedDate(), 1.0f)
            << "the match keeps pace before leaving";
        AwayAndCatchUp(game, c.secondsAway);
        EXPECT_EQ(m.AwayTally().HasPendingSummary(), c.hasSummary) << c.secondsAway;
        if (c.hasSummary) {
            EXPECT_EQ(m.AwayTally().LastSummary()->secondsAway, c.secondsAway);
        }
    }
}

TEST(TowerMatchAwaySummary, TheSummaryIsMadeOnlyOnceCaughtUpAndWaitsUntilShown) {
    TowerTestGame game;
    TowerCurrentMatch& m = game.StartMatchWithFreeFloors(2);
    // Slow frames: each catching-up frame takes 0.25 s, so the budgets shrink and it takes longer.
    game.processingTimer.step = 0.25f;
    game.clock.SetLocalNow(game.clock.GetLocalNow().AddWholeSeconds(3'600));
    const int ticksBefore = m.Clock().totalPlayedRealSeconds;
    int frames = 0;
    bool wasPaused = false;
    do {
        game.clock.Advance(FRAME_SECONDS);
        game.Frame();
        ++frames;
        wasPaused = wasPaused || m.Clock().IsPausedDueToSimulation();
        if (m.Clock().IsPausedDueToSimulation()) {
            EXPECT_TRUE(m.AwayTally().IsActive()) << "frame " << frames;
            EXPECT_FALSE(m.AwayTally().HasPendingSummary()) << "frame " << frames;
        }
    } while (!m.AwayTally().HasPendingSummary() && frames < 10'000);
    // The first frame that measured no more than a frame's pace has run the rest: it ends the tally.
    EXPECT_TRUE(wasPaused);
    EXPECT_FALSE(m.Clock().IsPausedDueToSimulation());
    ASSERT_TRUE(m.AwayTally().HasPendingSummary());
    EXPECT_FALSE(m.AwayTally().IsActive());
    EXPECT_EQ(m.AwayTally().LastSummary()->secondsSimulated, m.Clock().totalPlayedRealSeconds - ticksBefore);
    EXPECT_LE(m.Clock().GetSecondsSinceLastProcessedDate(), 71.0f);

    // Playing on keeps it until the screen has shown it; the next long absence makes a new one.
    game.AdvanceSeconds(30);
    EXPECT_TRUE(m.AwayTally().HasPendingSummary());
    m.AwayTally().MarkSummaryShown();
    game.AdvanceSeconds(30);
    EXPECT_FALSE(m.AwayTally().HasPendingSummary());
    game.processingTimer.step = 0.0f;
    AwayAndCatchUp(game, 1'200);
    ASSERT_TRUE(m.AwayTally().HasPendingSummary());
    EXPECT_GE(m.AwayTally().LastSummary()->secondsAway, 1'200);
}

TEST(TowerMatchAwaySummary, TimeBeyondTheSixteenHourLimitIsReportedAsDropped) {
    TowerTestGame game;
    TowerCurrentMatch& m = game.StartMatchWithFreeFloors(1);
    AwayAndCatchUp(game, 20 * 3'600);
    ASSERT_TRUE(m.AwayTally().HasPendingSummary());
    const TowerAwaySummary& s = *m.AwayTally().LastSummary();
    EXPECT_EQ(s.secondsAway, 20 * 3'600);
    EXPECT_EQ(s.secondsDropped, 4 * 3'600);
    EXPECT_GE(s.secondsSimulated, 16 * 3'600);
}
