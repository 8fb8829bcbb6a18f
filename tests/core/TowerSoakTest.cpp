// The soak of the whole simulation: a shipped tower played for simulated days by seeded random
// player actions, absences and saves and loads, with every rule of TowerMatchInvariants and
// TowerMoneyLedger checked after every action and every frame (see TowerSoakDriver).
//
// The short soak (2 simulated days) runs with tower_core_tests. The long one (30 simulated days of
// a new tower, then of the full largest tower; about half a minute in a release build) is this
// same file built as its own executable, tower_soak_long, with TOWER_SOAK_LONG defined; ctest
// labels it "long" and the presets leave that label out of their runs. Run it by hand:
//     cmake --preset release && cmake --build --preset release --target tower_soak_long
//     ctest --preset soak-long
// or call build/release/tests/tower_soak_long directly (it prints a summary of each run).
// A failure names the seed, the tick and the last actions; the same seed plays the same run. The
// cases named after a fault replay the seeds with which the soak first found it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <string>

#include "support/TowerSoakDriver.h"

namespace {

constexpr int SHORT_SOAK_DAYS = 2;
constexpr int LONG_SOAK_DAYS = 30;

// What every soak must have done for its checks to mean something; `impossible` lists what the
// tower offers no chance of (a full tower has no floor left to build and nothing left to unlock).
void ExpectEveryKindOfPlay(const TowerSoakReport& report, int days,
                           std::initializer_list<TowerSoakAction> impossible = {}) {
    EXPECT_GE(report.ticks, days * 3'600);
    for (int i = 0; i < static_cast<int>(TowerSoakAction::COUNT); ++i) {
        const auto action = static_cast<TowerSoakAction>(i);
        if (std::find(impossible.begin(), impossible.end(), action) != impossible.end()) {
            continue;
        }
        const auto done = report.done.find(action);
        EXPECT_TRUE(done != report.done.end() && done->second > 0)
            << "the soak never managed to " << TowerSoakDriver::ActionName(action);
    }
    EXPECT_GT(report.absences, 0);
    EXPECT_GT(report.slowAbsences, 0);
    EXPECT_GT(report.loads, 0);
    EXPECT_GT(report.peakPeopleInside, 50) << "the tower was visited";
    EXPECT_GT(report.totalRefunded, 0.0);
}

#ifndef TOWER_SOAK_LONG

// Two simulated days with absences of up to 40 minutes: the catch-up runs the second budget of its
// table.
TowerSoakOptions ShortSoak(std::uint64_t seed) {
    TowerSoakOptions options;
    options.seed = seed;
    options.simulatedDays = SHORT_SOAK_DAYS;
    options.longestAbsenceSeconds = 2'400;
    options.meanPlaySecondsBetweenAbsences = 900;
    options.meanPlaySecondsBetweenSaveAndLoad = 500;
    return options;
}

TEST(TowerSoak, TwoSimulatedDaysOfRandomPlayKeepEveryRuleAfterEveryFrame) {
    const TowerSoakReport report = TowerSoakDriver(ShortSoak(6)).Run();
    std::cout << report.Summary() << "\n";
    ASSERT_TRUE(report.isPassed) << report.failure;
    ExpectEveryKindOfPlay(report, SHORT_SOAK_DAYS);
    EXPECT_GT(report.largestFrameTicks, 70);
}

// Faults the soak found, mended since. Each case replays a seed that found its fault quickly (the
// focused cases are in
// TowerSoakChecksTest.cpp).

// A construction's refund was priced as if it were placed now, with every other building of its
// type counted, so cancelling one after a newer one of its type was placed refunded more than was
// paid for it. Seed 7 cancels such a parking spot at tick 1,084.
TEST(TowerSoak, CancellingAnOlderConstructionRefundsNoMoreThanWasPaidForIt) {
    TowerSoakOptions options = ShortSoak(7);
    options.isCancellingOnlyTheNewestOfAType = false;
    const TowerSoakReport report = TowerSoakDriver(options).Run();
    EXPECT_TRUE(report.isPassed) << report.failure;
}

// Selling a parking spot left the driver parked on it holding the sold spot's id. Seed 2 sells such
// a spot at tick 237.
TEST(TowerSoak, SellingAHeldParkingSpotReleasesItsDriver) {
    TowerSoakOptions options = ShortSoak(2);
    options.isSellingOnlyParkingSpotsNobodyHolds = false;
    const TowerSoakReport report = TowerSoakDriver(options).Run();
    EXPECT_TRUE(report.isPassed) << report.failure;
}

#else

TowerSoakOptions LongSoak(std::uint64_t seed) {
    TowerSoakOptions options;
    options.seed = seed;
    options.simulatedDays = LONG_SOAK_DAYS;
    // Absences of up to five hours: one frame runs the largest budget.
    options.longestAbsenceSeconds = 5 * 3'600;
    options.meanPlaySecondsBetweenAbsences = 1'500;
    return options;
}

void ExpectLongSoakPasses(const TowerSoakOptions& options,
                          std::initializer_list<TowerSoakAction> impossible = {}) {
    const TowerSoakReport report = TowerSoakDriver(options).Run();
    std::cout << report.Summary() << "\n";
    ASSERT_TRUE(report.isPassed) << report.failure;
    ExpectEveryKindOfPlay(report, LONG_SOAK_DAYS, impossible);
    EXPECT_EQ(report.largestFrameTicks, 1'400);
}

// A new tower grows from its starting pieces as far as its money takes it.
TEST(TowerSoakLong, ThirtySimulatedDaysOfANewTowerKeepEveryRuleAfterEveryFrame) {
    ExpectLongSoakPasses(LongSoak(38));
}

TowerSoakOptions FullTowerSoak(std::uint64_t seed) {
    TowerSoakOptions options = LongSoak(seed);
    options.isStartingFromTheFullTower = true;
    return options;
}

// The largest shipped tower, whole and full of people, is torn down and rebuilt piece by piece.
TEST(TowerSoakLong, ThirtySimulatedDaysOfTheFullLargestTowerKeepEveryRuleAfterEveryFrame) {
    const TowerSoakOptions options = FullTowerSoak(31);
    ExpectLongSoakPasses(
        options, {TowerSoakAction::FLOOR_UP, TowerSoakAction::FLOOR_DOWN, TowerSoakAction::UNLOCK_WITH_GEMS});
}

// A fault found here (see TowerSoakChecksTest.cpp for the smallest case): a sale was priced at half
// the price of a new one with every other of its type counted, so in a tower with many of a type an
// older one sold for more than it cost. Seed 36 sells such a cafe at tick 87,881 (day 25).
TEST(TowerSoakLong, SellingAnOlderBuildingOfACommonTypeReturnsNoMoreThanItCost) {
    TowerSoakOptions options = FullTowerSoak(36);
    options.isSellingOnlyTypesOfAtMost21 = false;
    const TowerSoakReport report = TowerSoakDriver(options).Run();
    EXPECT_TRUE(report.isPassed) << report.failure;
}

#endif

}  // namespace
