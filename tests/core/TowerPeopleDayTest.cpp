#include <gtest/gtest.h>

#include <vector>

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerOutcomeCounts.h"
#include "support/TowerTestGame.h"

namespace {

using O = TowerCharacterObjectiveType;

// The seconds of a simulated day at which a quarter hour starts. Hours 1 to 6 last 12 s, the other
// eighteen 196 s (18 × 196 + 6 × 12 = 3,600). The minute is the elapsed fraction of the hour × 60,
// truncated, so in a long hour minutes 15, 30 and 45 begin 49, 98 and 147 s in; in a short one 3, 6
// and 9 s in.
std::vector<int> QuarterHourSecondsOfDay() {
    std::vector<int> seconds;
    int start = 0;
    for (int hour = 0; hour < 24; ++hour) {
        const bool isShort = hour >= 1 && hour <= 6;
        const int quarter = isShort ? 3 : 49;
        for (int q = 0; q < 4; ++q) {
            seconds.push_back(start + q * quarter);
        }
        start += isShort ? 12 : 196;
    }
    return seconds;
}

int CountQuarterTicksBetween(int fromSecondExclusive, int ticks) {
    int count = 0;
    for (int s : QuarterHourSecondsOfDay()) {
        for (int k = 1; k <= ticks; ++k) {
            count += (fromSecondExclusive + k) % 3'600 == s ? 1 : 0;
        }
    }
    return count;
}

// A one-floor tower with an office (6 places, 40 per person per simulated hour) and a café (8
// places, 25), no visitors of its own, and a fixed cast:
// - six workers who fill the office and seven guests in the café, each staying far longer than a day;
// - Ann, the café's eighth guest, whose coffee lasts exactly 200 s; she then leaves the tower;
// - Bob, who wants to shop in a tower without shops, gives up and leaves.
// The draws of the day (walking speed, observed ratings, entering) change none of what is checked.
class PeopleDayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m = &t.StartMatchWithFreeFloors(0);
        m->VisitorFlow().isVisitorArrivalEnabled = false;
        m->VisitorFlow().pendingReleaseInitialCharsCount = 0;
        g = m->GroundFloorIndex();
        m->AddInitialFreeBuilding("BUILD_OFFICE_SMALL", g, 3);
        m->AddInitialFreeBuilding("BUILD_CAFE_MEDIUM", g, 10);
        office = m->GetBuildingByCoords({g, 3}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
        cafe = m->GetBuildingByCoords({g, 10}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
        ASSERT_NE(office, nullptr);
        ASSERT_NE(cafe, nullptr);
        // Past the first seconds of the match, in which no missing building is counted.
        t.AdvanceSeconds(10);
    }

    int Now() const { return m->SimulationInfo().totalSecondsPlayed; }

    TowerCharacterRaw& Pinned(TowerBuildingBaseRaw& b, O objective, float durationModifier) {
        TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        p.currentPos = b.positionCoords;
        p.currentMajorState = TowerCharacterStateType::INSIDE_TOWER;
        p.enteredTowerAtTime = Now();
        p.willStartExitingTowerAtTime = Now() + 1'000'000;
        p.goalMaxTimeCharModifier = durationModifier;
        p.SetCurrentGoalByType(objective);
        p.currentGoalTarget.SetFinalTargetPos(b.positionCoords, b.buildingId);
        m->RebuildMovementSteps(p, false);
        p.TickCharacterState();  // the objective starts now
        m->ExecuteCharEnterQueue(b, p);
        m->ExecuteCharEnterBuildingFromQueue(b, p);
        return p;
    }

    int OutcomeCount(O objective, bool found) const { return CountRecordedOutcomes(*m, objective, found); }

    TowerTestGame t;
    TowerCurrentMatch* m = nullptr;
    TowerBuildingBaseRaw* office = nullptr;
    TowerBuildingBaseRaw* cafe = nullptr;
    int g = 0;
};

TEST_F(PeopleDayTest, ADayOfAnOfficeAndACafeEarnsAndRecordsWhatItsPeopleDid) {
    for (int i = 0; i < 6; ++i) {
        Pinned(*office, O::WORK_TWO_HOURS, 1'000.0f);
    }
    for (int i = 0; i < 7; ++i) {
        Pinned(*cafe, O::COFFEE_BREAK, 1'000.0f);
    }
    TowerCharacterRaw& ann = Pinned(*cafe, O::COFFEE_BREAK, 1.0f);
    // Ann's finish checks come every 18 s from the first second; the first that finds 200 s inside
    // is the 13th, 217 s on (18 × 12 + 1). She leaves the café in that second and the tower after it.
    ann.willStartExitingTowerAtTime = Now() + 217;
    TowerCharacterRaw& bob = m->AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    bob.currentPos = {g, 20};
    bob.currentMajorState = TowerCharacterStateType::INSIDE_TOWER;
    bob.enteredTowerAtTime = Now();
    bob.willStartExitingTowerAtTime = Now() + 2;  // starts, searches and gives up first
    bob.SetCurrentGoalByType(O::SHOPPING);

    // As if a request had just counted: no great-work praise clears the outcomes counted below.
    m->Notifications().lastIncrementMissingBuildingToastTime = Now() + 3'600;
    const int startSecondOfDay = m->SimulationInfo().SecondsOfCurrentDay();
    const double officeBefore = office->totalRevenueEarned;
    const double cafeBefore = cafe->totalRevenueEarned;
    const int exitedBefore = m->totalExitedPeopleCount;
    t.AdvanceSeconds(3'600);

    // Every building earns a quarter of its hourly rate per person at each of the day's 96 quarter
    // hours, times the modifier of its last day's rating: 0.7 without any history, so
    // M = 1 + (0.7 − 0.65) / 0.35 × 0.2 = 1.0285714.
    const double modifier = 1.0 + (0.7 - 0.65) / 0.35 * 0.2;
    // Office: 6 × 40 × 0.25 × M = 61.714 per quarter, 5,924.57 a day.
    EXPECT_NEAR(office->totalRevenueEarned - officeBefore, 96 * 6 * 40 * 0.25 * modifier, 1e-3);
    // Café: 7 guests all day (7 × 25 × 0.25 × M = 45.0 per quarter), Ann at the quarters of her 217 s.
    const int annQuarters = CountQuarterTicksBetween(startSecondOfDay, 217);
    EXPECT_GE(annQuarters, 4) << "217 s cover at least four quarter hours";
    EXPECT_NEAR(cafe->totalRevenueEarned - cafeBefore, (96 * 7 + annQuarters) * 25 * 0.25 * modifier, 1e-3);

    EXPECT_EQ(OutcomeCount(O::COFFEE_BREAK, true), 1) << "Ann's coffee";
    EXPECT_EQ(OutcomeCount(O::SHOPPING, false), 1) << "Bob found no shop";
    EXPECT_EQ(OutcomeCount(O::WORK_TWO_HOURS, true), 0) << "the workers are still at it";
    EXPECT_EQ(m->totalExitedPeopleCount - exitedBefore, 2) << "Ann and Bob left";
    EXPECT_EQ(office->charsInsideNow.size(), 6u);
    EXPECT_EQ(cafe->charsInsideNow.size(), 7u);
}

}  // namespace
