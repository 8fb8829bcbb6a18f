/*
 * Runs a small tower through the test game and checks that earnings, people counts and ratings
 * land in the match's reports. The fixture turns visitors off, so what the reports gain comes from
 * the test's own calls and workers. Values add up in a currentHour record: earnings as they come,
 * people and ratings at quarter-hour readings. Crossing a wall-clock hour turns that record into
 * an entry of previousHours. Tests therefore mostly take a baseline, act or let time pass, and
 * compare the difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchReportingManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;
using T = TowerMoneyTransactionType;
using O = TowerCharacterObjectiveType;

// A one-floor tower with a basement, no visitors of its own: an office, a parking spot and stairs,
// all finished. The match starts half an hour before a wall-clock hour: no new sim day comes unless a
// test moves the processed time over the hour.
class MatchReportingWiringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m = &t.StartMatchWithFreeFloors(1, 1);
        // Visitors are stopped before the first second runs, since people walking in would disturb
        // counts and revenue that the tests compare exactly.
        m->VisitorFlow().isVisitorArrivalEnabled = false;
        m->VisitorFlow().pendingReleaseInitialCharsCount = 0;
        g = m->GroundFloorIndex();
        office = &PlaceFinished(C::BUILD_OFFICE_SMALL, g + 1, 0);
        parking = &PlaceFinished(C::BUILD_PARKING_SPOT_REGULAR, g - 1, 0);
        stairs = &PlaceFinished(C::BUILD_STAIRS, g, 10);
        // The first tick over the new buildings happens here, before any test takes its baseline.
        t.AdvanceSeconds(1);
    }

    TowerBuildingBaseRaw& PlaceFinished(std::string_view code, int floor, int tile) {
        // The id is read straight after the placement, because the next building placed changes
        // lastUsedBuildingId.
        m->AddInitialFreeBuilding(code, floor, tile);
        return *m->GetBuildingById(m->lastUsedBuildingId);
    }

    // A worker who stays in the office far longer than the test.
    TowerCharacterRaw& Worker() {
        TowerCharacterRaw& p = m->AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        const int now = m->SimulationInfo().totalSecondsPlayed;
        p.currentPos = office->positionCoords;
        p.currentMajorState = TowerCharacterStateType::INSIDE_TOWER;
        p.enteredTowerAtTime = now;
        // Far out of a test's reach: waiting for one reading takes at most 400 seconds, against
        // 1,000,000 before this worker would start to leave.
        p.willStartExitingTowerAtTime = now + 1'000'000;
        p.goalMaxTimeCharModifier = 1'000.0f;
        // The order matters: the goal and its target are set first, the movement steps are built
        // for that target, and the state is ticked before the worker joins the queue and is let in
        // from it.
        p.SetCurrentGoalByType(O::WORK_TWO_HOURS);
        p.currentGoalTarget.SetFinalTargetPos(office->positionCoords, office->buildingId);
        m->RebuildMovementSteps(p, false);
        p.TickCharacterState();
        m->ExecuteCharEnterQueue(*office, p);
        m->ExecuteCharEnterBuildingFromQueue(*office, p);
        return p;
    }

    // Seconds pass until the next quarter-hour reading has been taken.
    void AdvanceToNextReading() {
        // Watching the count spares the tests from knowing when the next reading falls due; 400
        // one-second steps keep the loop finite.
        const int readings = m->Clock().simulatedQuarterHourReadings;
        for (int s = 0; s < 400 && m->Clock().simulatedQuarterHourReadings == readings; ++s) {
            t.AdvanceSeconds(1);
        }
        // Fails both when the loop runs out and when one second brings two readings. A failed
        // ASSERT leaves just this helper, so the calling test still runs on.
        ASSERT_EQ(m->Clock().simulatedQuarterHourReadings, readings + 1);
    }

    TowerMatchReportingManager& Report() { return m->MatchReporting(); }
    // Gives null for a building without a report, as the tests expect of the stairs.
    const TowerReportDataBuilding* ReportOf(const TowerBuildingBaseRaw& b) {
        return Report().FindReportBuilding(b.buildingId);
    }

    TowerTestGame t{TowerDateTime::FromCivil(2026, 3, 14, 10, 30, 0)};
    TowerCurrentMatch* m = nullptr;
    TowerBuildingBaseRaw* office = nullptr;
    TowerBuildingBaseRaw* parking = nullptr;
    TowerBuildingBaseRaw* stairs = nullptr;
    int g = 0;
};

TEST_F(MatchReportingWiringTest, EveryEarningIsRecordedUnderItsTypeAndSpendingIsNot) {
    // Held by reference, so amountOf and GetTotalRevenue see what the match adds after the
    // baselines are taken.
    auto& tower = Report().ReportTower().currentHour;
    auto amountOf = [&](T type) {
        // A lookup with find leaves the map alone, while operator[] would insert a zero line for a
        // missing type and so change the report being tested.
        const auto it = tower.reportLineRevenue.find(type);
        return it == tower.reportLineRevenue.end() ? 0.0 : it->second;
    };
    const double adsBefore = amountOf(T::INCOME_FROM_ADS);
    const double revenueBefore = amountOf(T::INCOME_BUILDING_REVENUE);
    const double spentBefore = amountOf(T::SPEND_NEW_BUILDING);
    const double totalBefore = tower.GetTotalRevenue();

    m->IncreaseCashFromRevenue(250.0, T::INCOME_FROM_ADS);
    m->IncreaseCashFromRevenue(40.0, T::INCOME_BUILDING_REVENUE, *office, office->positionCoords);
    // The stairs have no report of their own, yet their 7 still counts for the tower: 40 + 7 = 47,
    // and 250 + 47 = 297 in total.
    m->IncreaseCashFromRevenue(7.0, T::INCOME_BUILDING_REVENUE, *stairs, stairs->positionCoords);
    const double money = m->currentMoney;
    ASSERT_TRUE(m->TryPlaceBuilding(C::BUILD_OFFICE_SMALL, {g + 1, 4}));
    // The price is the drop in cash. Requiring it to be above zero proves that money was spent
    // before the report is found unchanged.
    const double price = money - m->currentMoney;
    ASSERT_GT(price, 0.0);

    EXPECT_DOUBLE_EQ(amountOf(T::INCOME_FROM_ADS) - adsBefore, 250.0);
    EXPECT_DOUBLE_EQ(amountOf(T::INCOME_BUILDING_REVENUE) - revenueBefore, 47.0);
    EXPECT_DOUBLE_EQ(amountOf(T::SPEND_NEW_BUILDING), spentBefore) << "spending is not reported";
    EXPECT_DOUBLE_EQ(tower.GetTotalRevenue() - totalBefore, 297.0) << "spending is no revenue";
    ASSERT_NE(ReportOf(*office), nullptr);
    // The whole map is compared, so an extra line would fail too: the 250 from ads names no
    // building and must not appear here.
    EXPECT_EQ(ReportOf(*office)->currentHour.reportLineRevenue,
              (std::map<T, double>{{T::INCOME_BUILDING_REVENUE, 40.0}}));
    EXPECT_EQ(ReportOf(*stairs), nullptr);
}

TEST_F(MatchReportingWiringTest, ABuildingsEarningsReachItsReport) {
    Worker();
    Worker();
    // The building's own running total is the second tally; its growth from here on must match
    // what the report collects for the hour.
    const double earnedBefore = office->totalRevenueEarned;
    AdvanceToNextReading();
    AdvanceToNextReading();
    ASSERT_NE(ReportOf(*office), nullptr);
    const double earned = office->totalRevenueEarned - earnedBefore;
    // Without income both tallies would be 0 and agree without proving anything.
    ASSERT_GT(earned, 0.0);
    TowerReportDataBuildingCurrentHour current = ReportOf(*office)->currentHour;
    // One side is a difference of running totals and the other a sum of report lines, so rounding
    // may differ slightly.
    EXPECT_NEAR(current.GetTotalRevenue(), earned, 1e-9);
}

TEST_F(MatchReportingWiringTest, QuarterHourReadingsTakePeopleInsideAndTheLastRating) {
    TowerCharacterRaw& driver = Worker();
    Worker();
    // The claim on the spot is stored on both sides, in the driver and in the building, and the
    // test has to set both.
    driver.allocatedParkingSpotId = parking->buildingId;
    parking->lastCachedAllocatedCharId = driver.characterId;
    office->SetLastRatingFactor(0.85f);
    parking->SetLastRatingFactor(0.6f);
    // This reading provides the baseline. The report pointers taken after it are used across later
    // readings, so a report must keep its address while time passes.
    AdvanceToNextReading();
    const TowerReportDataBuilding* officeReport = ReportOf(*office);
    const TowerReportDataBuilding* parkingReport = ReportOf(*parking);
    ASSERT_NE(officeReport, nullptr);
    ASSERT_NE(parkingReport, nullptr);
    const int officeReadings = officeReport->currentHour.totalAverageValueReadings;
    const float officePeople = officeReport->currentHour.totalPeopleCountSum;
    const float officeRating = officeReport->currentHour.totalRatingSum;
    const float parkingPeople = parkingReport->currentHour.totalPeopleCountSum;

    AdvanceToNextReading();
    EXPECT_EQ(officeReport->currentHour.totalAverageValueReadings, officeReadings + 1);
    // Each reading adds to running sums: two workers inside add 2, the rating adds 0.85, and the
    // reading count goes up by 1 to divide by later.
    EXPECT_FLOAT_EQ(officeReport->currentHour.totalPeopleCountSum - officePeople, 2.0f);
    EXPECT_FLOAT_EQ(officeReport->currentHour.totalRatingSum - officeRating, 0.85f);
    // The held spot counts as full although nobody stands in it.
    ASSERT_TRUE(parking->charsInsideNow.empty());
    EXPECT_FLOAT_EQ(parkingReport->currentHour.totalPeopleCountSum - parkingPeople,
                    static_cast<float>(parking->currentMaxPeopleInsideBuilding));
    EXPECT_EQ(ReportOf(*stairs), nullptr) << "stairs have no reporting";

    // Given up, the spot reads as empty.
    driver.allocatedParkingSpotId = 0;
    const float heldPeople = parkingReport->currentHour.totalPeopleCountSum;
    AdvanceToNextReading();
    EXPECT_FLOAT_EQ(parkingReport->currentHour.totalPeopleCountSum, heldPeople);
}

TEST_F(MatchReportingWiringTest, ANewSimDayClosesThePeriodAndSetsTheLastDayRating) {
    Worker();
    office->SetLastRatingFactor(0.4f);
    AdvanceToNextReading();
    ASSERT_FLOAT_EQ(office->GetCachedLastDayRating(), 0.7f) << "no complete period yet";
    ASSERT_NE(ReportOf(*office), nullptr);
    const int hourIndex = m->Clock().currentRealHourIndex;
    // A copy, because the open record is closed further down and the expected averages must come
    // from its state before that.
    TowerReportDataBuildingCurrentHour open = ReportOf(*office)->currentHour;
    const float expectedRating = open.totalRatingSum / static_cast<float>(open.totalAverageValueReadings);
    const float expectedPeople =
        open.totalPeopleCountSum / static_cast<float>(open.totalAverageValueReadings);
    // Keeps the later checks meaningful: an average of 0.7 could not be told from the value held
    // before a complete period exists.
    ASSERT_NE(expectedRating, 0.7f);
    const double towerRevenue = Report().ReportTower().currentHour.GetTotalRevenue();
    const std::size_t towerPeriods = Report().ReportTower().previousHours.size();

    // The time is then between 10:30 and 10:37, so 59 minutes 59 seconds more passes 11:00 but not
    // 12:00, and exactly one period closes.
    m->AdvanceLastProcessedTimeSeconds(C::SECONDS_IN_ONE_HOUR - 1);  // over the wall-clock hour
    ASSERT_EQ(m->Clock().currentRealHourIndex, hourIndex + 1);
    EXPECT_TRUE(m->isPendingSaveNow);
    const auto& towerDays = Report().ReportTower().previousHours;
    // The history holds at most 12 periods with the newest at the back: 3 periods become 4, while
    // 12 stay 12.
    ASSERT_EQ(towerDays.size(), std::min<std::size_t>(towerPeriods + 1, 12));
    EXPECT_EQ(towerDays.back().reportHourIndex, hourIndex);
    EXPECT_DOUBLE_EQ(towerDays.back().totalRevenue, towerRevenue);
    EXPECT_EQ(Report().ReportTower().currentHour.reportHourIndex, hourIndex + 1);

    const auto officeDays = m->GetBuildingReportPreviousDays(*office);
    ASSERT_EQ(officeDays.size(), 1u);
    EXPECT_EQ(officeDays[0].reportHourIndex, hourIndex);
    EXPECT_FLOAT_EQ(officeDays[0].finalAverageRating, expectedRating);
    EXPECT_FLOAT_EQ(officeDays[0].finalAveragePeopleCount, expectedPeople);
    // With a single closed period, the last-day getters and the 12-hour average must all give that
    // period's own figures.
    EXPECT_FLOAT_EQ(m->GetRatingForLastCompleteGameDay(*office), expectedRating);
    EXPECT_FLOAT_EQ(office->GetCachedLastDayRating(), expectedRating) << "fetched again after the day began";
    EXPECT_DOUBLE_EQ(m->GetBuildingLastCompleteDayRevenue(*office), officeDays[0].totalRevenue);
    EXPECT_FLOAT_EQ(m->GetReportAverage12hBuildingPeopleInsideCount(*office), expectedPeople);
}

TEST_F(MatchReportingWiringTest, ADeletedBuildingsReportGoesWithIt) {
    m->IncreaseCashFromRevenue(40.0, T::INCOME_BUILDING_REVENUE, *office, office->positionCoords);
    AdvanceToNextReading();
    // Copied now, because the office reference must not be used once the building has been freed.
    const int officeId = office->buildingId;
    ASSERT_NE(ReportOf(*office), nullptr);
    const std::size_t reports = Report().ReportBuildingList().size();

    m->DeleteConstructionDelayed(*office);
    t.AdvanceSeconds(1);  // the frame's housekeeping frees it
    ASSERT_EQ(m->GetBuildingById(officeId), nullptr);
    EXPECT_EQ(Report().FindReportBuilding(officeId), nullptr);
    EXPECT_EQ(Report().ReportBuildingList().size(), reports - 1);
    // The list and the lookup by id must still agree for the buildings that remain.
    for (const auto& r : Report().ReportBuildingList()) {
        EXPECT_NE(r->BuildingId(), officeId);
        EXPECT_EQ(Report().FindReportBuilding(r->BuildingId()), r.get());
    }
    // Readings, a day's close and a save go on without it.
    AdvanceToNextReading();
    m->AdvanceLastProcessedTimeSeconds(C::SECONDS_IN_ONE_HOUR - 1);
    // The save holds one entry for the tower's side and four for each building report, so two
    // reports would give 1 + 4 * 2 = 9.
    EXPECT_EQ(Report().BuildSaveDataReport().size(), 1 + 4 * Report().ReportBuildingList().size());
    EXPECT_FALSE(t.log.Contains("ERROR_REMOVE_BUILDING_FROM_REPORT"));
}

}  // namespace
