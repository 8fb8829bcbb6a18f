/*
 * Checks the reports a match keeps on money, people and ratings, and their form as saved text.
 * Amounts and readings gather in an open period; ProcessNewSimDay closes it, and the closed
 * periods then answer questions about the last day and the averages. An amount or reading belongs
 * to the period open at the moment of the call, so tests record first and close afterwards. Saving
 * goes from the manager to line records to text, and loading takes the same path back. Buildings
 * whose template has no reporting get no data of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchReportingManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerReportDataBuildingCurrentHour.h"
#include "data/TowerReportDataTowerCurrentHour.h"
#include "data/TowerSaveDataReportLineRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;
using T = TowerMoneyTransactionType;
using LineType = TowerSaveDataReportLineType;
using Line = TowerSaveDataReportLineRaw;

// A small tower with an office and a parking spot (both with reporting) and stairs (without), and a
// reporting of the test's own on that match, so nothing the clock does reaches it.
class MatchReportingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m = &t.StartMatchWithFreeFloors(2, 1);
        m->VisitorFlow().isVisitorArrivalEnabled = false;
        // Positions are relative to the ground floor: the office and the stairs share the floor
        // above it, on different tiles, and the parking spot lies one floor below.
        const int g = m->GroundFloorIndex();
        office = &Place(C::BUILD_OFFICE_SMALL, g + 1, 0);
        parking = &Place(C::BUILD_PARKING_SPOT_REGULAR, g - 1, 0);
        stairs = &Place(C::BUILD_STAIRS, g + 1, 10);
        // The tests rest on these template flags. A fatal failure in SetUp keeps the test body
        // from running, so changed content is reported here and not as puzzling sums later.
        ASSERT_TRUE(office->Template().hasReporting);
        ASSERT_TRUE(parking->Template().hasReporting);
        ASSERT_FALSE(stairs->Template().hasReporting);
        // Held in an optional because the manager needs the match in its constructor, and the
        // match exists only once SetUp has started it.
        report.emplace(*m);
    }

    TowerBuildingBaseRaw& Place(std::string_view code, int floor, int tile) {
        // The new building is found through the last id handed out, so the lookup has to follow
        // the creation directly, before another building takes an id. The match owns the building;
        // the caller gets a reference.
        m->CreateBuildingOnTile(code, {floor, tile}, true);
        return *m->GetBuildingById(m->lastUsedBuildingId);
    }

    // Closes periods at hour indexes first, first + 1, ... with `revenue(i)` earned by the office
    // in the i-th, one reading of `people(i)` people and rating `rating(i)`.
    template <typename Revenue, typename People, typename Rating>
    void ClosePeriods(int count, Revenue revenue, People people, Rating rating) {
        // Amount and reading go in before the close; the other way round they would land in the
        // next period. With h open at the start, a count of 3 closes h, h + 1 and h + 2 and leaves
        // h + 3 open.
        for (int i = 0; i < count; ++i) {
            report->AddRevenueOrExpense(revenue(i), T::INCOME_BUILDING_REVENUE, office);
            report->AddReadingForCurrentSimDay(*office, people(i), rating(i));
            report->ProcessNewSimDay(report->ReportTower().currentHour.reportHourIndex + 1);
        }
    }

    std::size_t CountLoadErrorEvents() const {
        const auto names = t.analytics.AppEventNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), "ERROR__LOAD_ERROR_REPORT"));
    }

    // Call this only after an amount or a reading has created the office's data. An ASSERT cannot
    // be used in a function that returns a value, so the null check is an EXPECT.
    const TowerReportDataBuilding& OfficeReport() const {
        const TowerReportDataBuilding* r = report->FindReportBuilding(office->buildingId);
        EXPECT_NE(r, nullptr);
        return *r;
    }

    // Declared first so that it is destroyed last: the reporting below works on a match that
    // belongs to this game.
    TowerTestGame t;
    TowerCurrentMatch* m = nullptr;
    // The building pointers refer to objects of the match and are not owned here.
    TowerBuildingBaseRaw* office = nullptr;
    TowerBuildingBaseRaw* parking = nullptr;
    TowerBuildingBaseRaw* stairs = nullptr;
    std::optional<TowerMatchReportingManager> report;
};

// Gives the message of the TowerError an action throws, or "(no error)" when it throws none, so
// expected failures and expected successes are both compared as strings. Exceptions of other types
// pass through and fail the test.
template <typename Action>
std::string ErrorOf(Action action) {
    try {
        action();
    } catch (const TowerError& e) {
        return e.what();
    }
    return "(no error)";
}

// --- Recording and closing periods ---

TEST_F(MatchReportingTest, AmountsAreSummedByTypeForTheTowerAndForBuildingsWithReporting) {
    // The stairs' 30 counts for the tower although stairs keep no report: 100 + 50.5 + 30 = 180.5
    // of building revenue, and 680.5 with the 500. Expenses are entered as negative amounts and
    // totalled apart: -2000 - 250 = -2250.
    report->AddRevenueOrExpense(100.0, T::INCOME_BUILDING_REVENUE, office);
    report->AddRevenueOrExpense(50.5, T::INCOME_BUILDING_REVENUE, office);
    report->AddRevenueOrExpense(30.0, T::INCOME_BUILDING_REVENUE, stairs);
    report->AddRevenueOrExpense(500.0, T::INCOME_FREE_BASE_EARLY_MONEY, nullptr);
    report->AddRevenueOrExpense(-2'000.0, T::SPEND_NEW_BUILDING, nullptr);
    report->AddRevenueOrExpense(-250.0, T::SPEND_NEW_BUILDING, nullptr);

    // A reference to the open period, not a copy: the checks below use it to see the later amount
    // and, after the close, the emptied new period.
    TowerReportDataTowerCurrentHour& tower = report->ReportTower().currentHour;
    const std::map<T, double> expectedTower = {{T::SPEND_NEW_BUILDING, -2'250.0},
                                               {T::INCOME_BUILDING_REVENUE, 180.5},
                                               {T::INCOME_FREE_BASE_EARLY_MONEY, 500.0}};
    EXPECT_EQ(tower.reportLineRevenue, expectedTower);
    EXPECT_DOUBLE_EQ(tower.GetTotalRevenue(), 680.5);
    EXPECT_DOUBLE_EQ(tower.GetTotalExpenses(), -2'250.0);

    // A copy, so it stays at 150.5 while the office goes on earning.
    TowerReportDataBuildingCurrentHour current = OfficeReport().currentHour;
    EXPECT_EQ(current.reportLineRevenue, (std::map<T, double>{{T::INCOME_BUILDING_REVENUE, 150.5}}));
    EXPECT_DOUBLE_EQ(current.GetTotalRevenue(), 150.5);
    EXPECT_EQ(report->FindReportBuilding(stairs->buildingId), nullptr) << "stairs have no reporting";
    EXPECT_EQ(report->FindReportBuilding(parking->buildingId), nullptr) << "nothing created it yet";
    ASSERT_EQ(report->ReportBuildingList().size(), 1u);

    // The cached totals follow a later amount.
    report->AddRevenueOrExpense(9.5, T::INCOME_BUILDING_REVENUE, office);
    // The total was already asked for at 680.5, so a stale cached value would show here in place
    // of 680.5 + 9.5 = 690.
    EXPECT_DOUBLE_EQ(tower.GetTotalRevenue(), 690.0);

    // Kept aside before the close, because the index behind `tower` moves on to the new period.
    const int h = tower.reportHourIndex;
    report->ProcessNewSimDay(h + 1);
    ASSERT_EQ(report->ReportTower().previousHours.size(), 1u);
    EXPECT_EQ(report->ReportTower().previousHours[0].reportHourIndex, h);
    EXPECT_DOUBLE_EQ(report->ReportTower().previousHours[0].totalRevenue, 690.0);
    EXPECT_EQ(report->ReportTower().previousHours[0].totalExpenses, std::optional<double>(-2'250.0))
        << "the closed day keeps its expenses while the tower is open";
    EXPECT_DOUBLE_EQ(report->GetTowerLastCompleteSimDayRevenue(), 690.0);
    // The saved line keeps revenue only: a loaded day knows no expenses.
    TowerReportDataTower loaded;
    loaded.LoadSaveLine(report->ReportTower().BuildSaveLines(m->matchId));
    ASSERT_EQ(loaded.previousHours.size(), 1u);
    EXPECT_DOUBLE_EQ(loaded.previousHours[0].totalRevenue, 690.0);
    EXPECT_FALSE(loaded.previousHours[0].totalExpenses.has_value());
    EXPECT_EQ(tower.reportHourIndex, h + 1);
    EXPECT_TRUE(tower.reportLineRevenue.empty()) << "the new period starts empty";
    EXPECT_DOUBLE_EQ(tower.GetTotalRevenue(), 0.0);
    // The office's own 150.5 + 9.5 = 160, without the 30 earned by the stairs.
    EXPECT_DOUBLE_EQ(report->GetBuildingLastCompleteDayRevenue(office), 160.0);
}

TEST_F(MatchReportingTest, ReadingsAverageIntoTheClosedPeriodAndNoReadingRatesSevenTenths) {
    // A reading of nobody still counts in the divisor: people (3 + 6 + 0) / 3 = 3 and rating (0.5
    // + 1.0 + 0.6) / 3 = 0.7. The reading for the stairs is ignored. This rating happens to equal
    // the one used for unsampled periods, so the count of 3 readings is checked as well.
    report->AddReadingForCurrentSimDay(*office, 3, 0.5f);
    report->AddReadingForCurrentSimDay(*office, 6, 1.0f);
    report->AddReadingForCurrentSimDay(*office, 0, 0.6f);
    report->AddReadingForCurrentSimDay(*stairs, 9, 1.0f);
    TowerReportDataBuildingCurrentHour current = OfficeReport().currentHour;
    EXPECT_EQ(current.totalAverageValueReadings, 3);
    EXPECT_FLOAT_EQ(current.GetAvgPeopleCount(), 3.0f);
    EXPECT_FLOAT_EQ(current.GetAvgRating(), 0.7f);
    EXPECT_EQ(report->FindReportBuilding(stairs->buildingId), nullptr);

    // The parking spot earns but is never sampled: its period closes with 0 people and rating 0.7.
    report->AddRevenueOrExpense(12.0, T::INCOME_BUILDING_REVENUE, parking);
    report->ProcessNewSimDay(report->ReportTower().currentHour.reportHourIndex + 1);
    const auto officeDays = report->GetBuildingReportPreviousDays(office);
    ASSERT_EQ(officeDays.size(), 1u);
    EXPECT_FLOAT_EQ(officeDays[0].finalAveragePeopleCount, 3.0f);
    EXPECT_FLOAT_EQ(officeDays[0].finalAverageRating, 0.7f);
    const auto parkingDays = report->GetBuildingReportPreviousDays(parking);
    ASSERT_EQ(parkingDays.size(), 1u);
    EXPECT_DOUBLE_EQ(parkingDays[0].totalRevenue, 12.0);
    EXPECT_FLOAT_EQ(parkingDays[0].finalAveragePeopleCount, 0.0f);
    EXPECT_FLOAT_EQ(parkingDays[0].finalAverageRating, 0.7f);
    EXPECT_EQ(OfficeReport().currentHour.totalAverageValueReadings, 0) << "the next period starts unsampled";
}

TEST_F(MatchReportingTest, TheWindowKeepsTheTwelveNewestPeriods) {
    // Read before any period closes, since the expected indexes are counted from it. Thirteen
    // periods are one more than the window holds.
    const int first = report->ReportTower().currentHour.reportHourIndex;
    ClosePeriods(
        13, [](int i) { return 100.0 * (i + 1); }, [](int i) { return i; },
        [](int i) { return 0.05f * static_cast<float>(i); });

    const auto& tower = report->ReportTower().previousHours;
    const auto days = report->GetBuildingReportPreviousDays(office);
    ASSERT_EQ(tower.size(), 12u);
    ASSERT_EQ(days.size(), 12u);
    // Entry k holds the period with i = k + 1 and so earned 100 * (k + 2): 200 for k = 0, 1300 for
    // k = 11.
    for (std::size_t k = 0; k < 12; ++k) {
        // Oldest first; the period at `first` (revenue 100) was dropped.
        EXPECT_EQ(tower[k].reportHourIndex, first + 1 + static_cast<int>(k));
        EXPECT_DOUBLE_EQ(tower[k].totalRevenue, 100.0 * static_cast<double>(k + 2));
        EXPECT_EQ(days[k].reportHourIndex, first + 1 + static_cast<int>(k));
        EXPECT_DOUBLE_EQ(days[k].totalRevenue, 100.0 * static_cast<double>(k + 2));
    }
    // Means over periods 2..13: revenue 200..1300, people 1..12, rating 0.05..0.6.
    EXPECT_DOUBLE_EQ(report->GetBuildingAverage12hRevenue(office), 750.0);
    EXPECT_FLOAT_EQ(report->GetBuildingAverage12hPeopleInside(office), 6.5f);
    // Twelve float ratings are averaged, so rounding errors can add up; hence a fixed tolerance
    // instead of the tighter float comparison.
    EXPECT_NEAR(report->GetBuildingAverage12hRatingFactor(office), 0.325f, 1e-6f);
    EXPECT_DOUBLE_EQ(report->GetTowerLastCompleteSimDayRevenue(), 1'300.0);
    EXPECT_DOUBLE_EQ(report->GetBuildingLastCompleteDayRevenue(office), 1'300.0);
    EXPECT_FLOAT_EQ(report->GetBuildingLastCompleteDayRating(office), 0.6f);
}

TEST_F(MatchReportingTest, AveragesOverFewerPeriodsDivideByThePeriodsThereAre) {
    // Revenues 90, 120 and 150 give 360 / 3 = 120; dividing by the full window of 12 would give
    // 30. People 0, 2 and 4 average 2, and ratings 0.2, 0.3 and 0.4 average 0.3.
    ClosePeriods(
        3, [](int i) { return 90.0 + 30.0 * i; }, [](int i) { return 2 * i; },
        [](int i) { return 0.2f + 0.1f * static_cast<float>(i); });
    EXPECT_DOUBLE_EQ(report->GetBuildingAverage12hRevenue(office), 120.0);
    EXPECT_FLOAT_EQ(report->GetBuildingAverage12hPeopleInside(office), 2.0f);
    EXPECT_FLOAT_EQ(report->GetBuildingAverage12hRatingFactor(office), 0.3f);
    EXPECT_EQ(report->GetBuildingReportPreviousDays(office).size(), 3u);
}

TEST_F(MatchReportingTest, ABuildingWithoutACompletePeriodHasNeutralAnswers) {
    // The office now has an open period but no closed one, and the parking spot has no data at
    // all. Both must answer alike.
    report->AddRevenueOrExpense(75.0, T::INCOME_BUILDING_REVENUE, office);
    for (const TowerBuildingBaseRaw* b : {office, parking}) {
        // -1 tells "no complete day yet" apart from a complete day that earned 0, so a caller has
        // to test for it before using the value in a sum. The averages have no such mark and give
        // 0.
        EXPECT_DOUBLE_EQ(report->GetBuildingLastCompleteDayRevenue(b), -1.0);
        EXPECT_FLOAT_EQ(report->GetBuildingLastCompleteDayRating(b), 0.7f);
        EXPECT_DOUBLE_EQ(report->GetBuildingAverage12hRevenue(b), 0.0);
        EXPECT_FLOAT_EQ(report->GetBuildingAverage12hPeopleInside(b), 0.0f);
        EXPECT_FLOAT_EQ(report->GetBuildingAverage12hRatingFactor(b), 0.0f);
        EXPECT_TRUE(report->GetBuildingReportPreviousDays(b).empty());
    }
    // For the whole tower the answer without a complete day is 0, not the -1 used for a building.
    EXPECT_DOUBLE_EQ(report->GetTowerLastCompleteSimDayRevenue(), 0.0);
    EXPECT_EQ(report->FindReportBuilding(parking->buildingId), nullptr) << "questions create no report data";

    // The match's own reporting gives the building's last-day rating the same 0.7.
    EXPECT_FLOAT_EQ(office->GetCachedLastDayRating(), 0.7f);
    EXPECT_FLOAT_EQ(stairs->GetCachedLastDayRating(), 0.7f) << "never a complete period without reporting";
}

TEST_F(MatchReportingTest, QuestionsAboutNoBuildingOrOneWithoutReporting) {
    // The methods treat these two inputs differently. The list of days throws for null but is
    // empty for the stairs, the last-day questions throw for both, the 12-period revenue average
    // gives 0 for both, and GetOrCreateReportBuilding returns null for both.
    EXPECT_EQ(ErrorOf([&] { report->GetBuildingReportPreviousDays(nullptr); }), "refBuildingRaw null!!");
    EXPECT_TRUE(report->GetBuildingReportPreviousDays(stairs).empty());
    // The casts give both elements the same type, without which the braced list could not be
    // deduced.
    for (const TowerBuildingBaseRaw* b : {static_cast<const TowerBuildingBaseRaw*>(nullptr),
                                          static_cast<const TowerBuildingBaseRaw*>(stairs)}) {
        EXPECT_EQ(ErrorOf([&] { report->GetBuildingLastCompleteDayRevenue(b); }),
                  "Building doesnt have reporting");
        EXPECT_EQ(ErrorOf([&] { report->GetBuildingLastCompleteDayRating(b); }),
                  "Building doesnt have reporting");
        EXPECT_DOUBLE_EQ(report->GetBuildingAverage12hRevenue(b), 0.0);
    }
    EXPECT_EQ(report->GetOrCreateReportBuilding(nullptr), nullptr);
    EXPECT_EQ(report->GetOrCreateReportBuilding(stairs), nullptr);
}

TEST_F(MatchReportingTest, WrongSignsAndUnknownTypesFailWithTheirMessages) {
    // A type outside the known values is refused when the amount is recorded, with or without a
    // building, and leaves no entry in the tower's sums.
    EXPECT_EQ(ErrorOf([&] { report->AddRevenueOrExpense(5.0, static_cast<T>(12), office); }),
              "RebuildRevenueAndExpensesCache: unknown TowerMoneyTransactionType: 12");
    EXPECT_EQ(ErrorOf([&] { report->AddRevenueOrExpense(5.0, static_cast<T>(-1), nullptr); }),
              "RebuildRevenueAndExpensesCache: unknown TowerMoneyTransactionType: -1");
    EXPECT_TRUE(report->ReportTower().currentHour.reportLineRevenue.empty()) << "nothing recorded";

    // A wrong sign is handled later than an unknown type: the amount is accepted here, and the
    // error comes when the total is worked out.
    TowerReportDataBuildingCurrentHour income;
    income.Initialize(3);
    income.AddRevenueOrExpense(-1.0, T::INCOME_FROM_ADS);
    EXPECT_EQ(ErrorOf([&] { income.GetTotalRevenue(); }), "Income not positive!!");
    TowerReportDataBuildingCurrentHour spend;
    spend.Initialize(3);
    spend.AddRevenueOrExpense(1.0, T::SPEND_UPGRADE_MODULE);
    EXPECT_EQ(ErrorOf([&] { spend.GetTotalExpenses(); }), "Spend not negative!!");
}

TEST_F(MatchReportingTest, OutOfStepPeriodsAreLoggedInDevelopmentBuilds) {
    report->AddRevenueOrExpense(10.0, T::INCOME_BUILDING_REVENUE, office);
    // The newest complete period is expected to be one before the open one. With 9 open that would
    // be 8, but the jump leaves 5 as the newest.
    report->ProcessNewSimDay(5);
    report->ProcessNewSimDay(9);  // period 5 is the newest complete one, the open one is 9
    // Period 5 earned nothing, since the 10 went into the period before it. The mismatch is only
    // logged; the question is still answered.
    EXPECT_DOUBLE_EQ(report->GetTowerLastCompleteSimDayRevenue(), 0.0);
    // Called for their log lines; the returned values do not matter here.
    report->GetBuildingLastCompleteDayRevenue(office);
    report->GetBuildingLastCompleteDayRating(office);
    const std::vector<std::string> expected = {"ERRO: tower revenue report prev hour[5]   currHour[9]",
                                               "ERRO: revenue report prev hour[5]   currHour[9]",
                                               "ERRO: rating report prev hour[5]   currHour[9]"};
    // Development builds must log all three lines, other builds none.
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        for (const std::string& line : expected) {
            EXPECT_NE(std::find(t.log.developmentLines.begin(), t.log.developmentLines.end(), line),
                      t.log.developmentLines.end())
                << line;
        }
    } else {
        EXPECT_TRUE(t.log.developmentLines.empty());
    }
}

// --- Buildings leaving ---

TEST_F(MatchReportingTest, RemovedBuildingLeavesMapAndListTogether) {
    ClosePeriods(
        2, [](int) { return 40.0; }, [](int) { return 1; }, [](int) { return 0.9f; });
    // Creates the parking spot's data, so that removing the office has another building to leave
    // untouched.
    report->AddReadingForCurrentSimDay(*parking, 1, 1.0f);
    ASSERT_EQ(report->ReportBuildingList().size(), 2u);

    report->RemoveBuildingFromReport(office);
    EXPECT_EQ(report->FindReportBuilding(office->buildingId), nullptr);
    ASSERT_EQ(report->ReportBuildingList().size(), 1u);
    EXPECT_EQ(report->ReportBuildingList()[0]->BuildingId(), parking->buildingId);
    // The lookup by id and the list must lead to the same object, not to two copies that could
    // drift apart.
    EXPECT_EQ(report->FindReportBuilding(parking->buildingId), report->ReportBuildingList()[0].get());
    EXPECT_DOUBLE_EQ(report->GetBuildingAverage12hRevenue(office), 0.0);
    EXPECT_TRUE(report->GetBuildingReportPreviousDays(office).empty());
    // One line for the tower and four for the remaining building: its open period, revenues,
    // people averages and rating averages.
    EXPECT_EQ(report->BuildSaveDataReportLines(1).size(), 1u + 4u) << "the tower and the parking spot";

    // Removing twice, or removing null, does nothing and logs no error.
    report->RemoveBuildingFromReport(office);  // nothing left to remove
    report->RemoveBuildingFromReport(nullptr);
    EXPECT_EQ(report->ReportBuildingList().size(), 1u);
    EXPECT_FALSE(t.log.Contains("ERROR_REMOVE_BUILDING_FROM_REPORT"));
}

// --- Report lines as text ---

TEST(TowerSaveDataReportLineRaw, TextFormMatchesTheSavedLayout) {
    // The text has 20 fields: match id, hour index, kind and building id, then 13 values, then
    // three empty fields made by the closing semicolons. In a tower line the building id is 0.
    Line line;
    line.matchId = 7;
    line.realHourIndex = 30;
    line.reportLineType = LineType::TOWER_HOUR_LINE;
    line.values[0] = 1'500.5;
    line.values[1] = 9'000.0;
    line.values[2] = 8'000.0;
    const std::string text = "7;30;TOWER_HOUR_LINE;0;1500.5;9000;8000;0;0;0;0;0;0;0;0;0;0;;;";
    EXPECT_EQ(line.GetSaveString(), text);
    const auto read = Line::BuildReportLineFromSaveString(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->matchId, 7);
    EXPECT_EQ(read->realHourIndex, 30);
    EXPECT_EQ(read->reportLineType, LineType::TOWER_HOUR_LINE);
    EXPECT_EQ(read->buildingId, 0);
    EXPECT_EQ(read->values, line.values);
}

TEST(TowerSaveDataReportLineRaw, ValuesSurviveWriteReadWriteInEveryNumberForm) {
    // Thirteen numbers, one for each value slot, from the smallest positive double to the largest.
    const std::vector<double> awkward = {
        0.1 + 0.2,       1.0 / 3.0, 123'456'789.123'456'789, 1e20, 1e-7, 2.5e-300, 1.7976931348623157e308,
        4'294'967'296.0, 5e-324,    99'999.999'999'999'9,    1e15, 1e14, 7.0};
    Line line;
    // A match id may be negative; an hour index may not.
    line.matchId = -3;
    line.realHourIndex = 2'147'483'000;
    line.reportLineType = LineType::BUILDING_PREVHOURS_REVENUE;
    line.buildingId = 123'456;
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        line.values[i] = awkward[i];
    }
    const std::string text = line.GetSaveString();
    EXPECT_NE(text.find(";1e+20;"), std::string::npos) << text;
    EXPECT_NE(text.find(";1.7976931348623157e+308;"), std::string::npos)
        << "15 digits would round past the largest double: " << text;
    EXPECT_NE(text.find("0.333333333333333;"), std::string::npos) << "15 significant digits: " << text;
    const auto read = Line::BuildReportLineFromSaveString(text);
    ASSERT_TRUE(read.has_value());
    // Writing again must give the same text even where the double changed: 0.1 + 0.2 is
    // 0.30000000000000004 in memory, but 15 digits turn it into 0.3.
    EXPECT_EQ(read->GetSaveString(), text);
    // The tolerance is relative to the value. For 5e-324 it comes out as zero, so that number has
    // to return exactly.
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        EXPECT_NEAR(read->values[i], awkward[i], std::fabs(awkward[i]) * 1e-14) << i;
    }
}

TEST_F(MatchReportingTest, TheLargestCountsAndSumsAnOpenPeriodHoldsReadBack) {
    Line line;
    line.realHourIndex = 2'147'483'647;
    line.reportLineType = LineType::BUILDING_CURRENT_HOUR;
    line.buildingId = office->buildingId;
    line.values[Line::CURRENT_HOUR_READINGS] = std::numeric_limits<int>::max();
    // With 15 digits the largest float becomes 3.40282346638529e+38, slightly above its real value
    // of 3.4028234663852886e+38. The line must still be read, and the conversion back to float
    // must give the same largest float.
    line.values[Line::CURRENT_HOUR_PEOPLE_SUM] = std::numeric_limits<float>::max();
    line.values[Line::CURRENT_HOUR_RATING_SUM] = std::numeric_limits<float>::max();
    line.values[Line::CURRENT_HOUR_PREVIOUS_COUNT] = 12;
    const std::string text = line.GetSaveString();
    const auto read = Line::BuildReportLineFromSaveString(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(read->GetSaveString(), text);
    report->LoadReportLineRaw(*read, office);
    const TowerReportDataBuildingCurrentHour& current = OfficeReport().currentHour;
    EXPECT_EQ(current.totalAverageValueReadings, std::numeric_limits<int>::max());
    EXPECT_EQ(current.totalPeopleCountSum, std::numeric_limits<float>::max());
    // The open-period line alone sets up the closed periods, from its count of 12. They run back
    // from the hour before the open one, so the oldest is 2147483647 - 12.
    ASSERT_EQ(OfficeReport().previousHours.size(), 12u);
    EXPECT_EQ(OfficeReport().previousHours.front().reportHourIndex, 2'147'483'647 - 12);
}

TEST(TowerSaveDataReportLineRaw, ValuesTheReaderWouldRefuseAreWrittenAsZero) {
    Line line;
    line.reportLineType = LineType::BUILDING_PREVHOURS_AVG_RATING;
    line.buildingId = 12;
    // The writer replaces whatever the reader turns away, so a saved line can be loaded again.
    // Negative zero compares equal to 0, so a test for values below zero would not catch it; its
    // text still has to be 0 without a minus sign.
    line.values[0] = std::numeric_limits<double>::quiet_NaN();
    line.values[1] = std::numeric_limits<double>::infinity();
    line.values[2] = -4.0;
    line.values[3] = -0.0;
    line.values[4] = 0.25;
    const std::string text = line.GetSaveString();
    EXPECT_EQ(text, "0;0;BUILDING_PREVHOURS_AVG_RATING;12;0;0;0;0;0.25;0;0;0;0;0;0;0;0;;;");
    EXPECT_TRUE(Line::BuildReportLineFromSaveString(text).has_value());
}

TEST(TowerSaveDataReportLineRaw, ShortLinesAreSkipped) {
    // One or two fields give no record and no error. Three fields already count as a broken line
    // and throw, as the next test shows.
    for (const std::string_view text : {"", "7", "7;30"}) {
        EXPECT_FALSE(Line::BuildReportLineFromSaveString(text).has_value()) << text;
    }
}

TEST(TowerSaveDataReportLineRaw, HostileLinesFailWithTheirMessage) {
    // A valid line of each kind, changed in one field.
    const std::string tower = "7;30;TOWER_HOUR_LINE;0;1500.5;9000;8000;0;0;0;0;0;0;0;0;0;0;;;";
    // The values of this kind are revenue 80, 4 readings, a people sum of 10, a rating sum of 3.2
    // and 3 closed periods.
    const std::string current = "7;30;BUILDING_CURRENT_HOUR;15;80;4;10;3.2;3;0;0;0;0;0;0;0;0;;;";
    const std::string rating = "7;30;BUILDING_PREVHOURS_AVG_RATING;15;0.5;0.75;1;0;0;0;0;0;0;0;0;0;0;;;";
    // Each names the field and what it must hold, or the kind whose values are out of range.
    struct Case {
        std::string line;
        std::string expected;
    };
    // A line needs exactly 20 fields, so one semicolon fewer or more is refused. Texts such as nan
    // and inf do parse as numbers and fail later, on the range, with a message naming the kind;
    // 1e400 already fails as a number because no double can hold it. For building lines the limits
    // are tighter: at most 12 closed periods, and sums and averages within the range of a float,
    // so 1e39 fails while 3e38 passes.
    const Case cases[] = {
        {tower.substr(0, tower.size() - 1), "REPORT LINE Unknown format, fields: 19"},
        {tower + ";", "REPORT LINE Unknown format, fields: 21"},
        {"7;30;TOWER_HOUR_LINE;0;15", "REPORT LINE Unknown format, fields: 5"},
        {"7;30;TOWER_HOUR_LINE", "REPORT LINE Unknown format, fields: 3"},
        {"7;30;TOWER_LINE;0;1500.5;9000;8000;0;0;0;0;0;0;0;0;0;0;;;", "Unknown elem string: TOWER_LINE"},
        {"7;30;tower_hour_line;0;1500.5;9000;8000;0;0;0;0;0;0;0;0;0;0;;;",
         "Unknown elem string: tower_hour_line"},
        // Integer fields.
        {"99999999999;30;TOWER_HOUR_LINE;0;1;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 0 (matchId): '99999999999' is not a whole number"},
        {"7;3.5;TOWER_HOUR_LINE;0;1;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 1 (realHourIndex): '3.5' is not a whole number of 0 or more"},
        {"7;-2;TOWER_HOUR_LINE;0;1;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 1 (realHourIndex): '-2' is not a whole number of 0 or more"},
        {"7;30;TOWER_HOUR_LINE;x;1;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 3 (buildingId): 'x' is not a whole number"},
        {";30;TOWER_HOUR_LINE;0;1;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 0 (matchId): '' is not a whole number"},
        // Values that are not numbers, not finite, negative or too large for any double.
        {"7;30;TOWER_HOUR_LINE;0;;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 4 (value 0): '' is not a finite number"},
        {"7;30;TOWER_HOUR_LINE;0;12abc;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 4 (value 0): '12abc' is not a finite number"},
        {"7;30;TOWER_HOUR_LINE;0; 12;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 4 (value 0): ' 12' is not a finite number"},
        {"7;30;TOWER_HOUR_LINE;0;0x1A;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 4 (value 0): '0x1A' is not a finite number"},
        {"7;30;TOWER_HOUR_LINE;0;1,5;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 4 (value 0): '1,5' is not a finite number"},
        {"7;30;TOWER_HOUR_LINE;0;nan;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for TOWER_HOUR_LINE: negative, not finite or too large"},
        {"7;30;TOWER_HOUR_LINE;0;NaN;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for TOWER_HOUR_LINE: negative, not finite or too large"},
        {"7;30;TOWER_HOUR_LINE;0;1;inf;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for TOWER_HOUR_LINE: negative, not finite or too large"},
        {"7;30;TOWER_HOUR_LINE;0;1;0;0;0;0;0;0;0;0;0;0;0;-infinity;;;",
         "REPORT LINE values out of range for TOWER_HOUR_LINE: negative, not finite or too large"},
        {"7;30;TOWER_HOUR_LINE;0;1;0;-5;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for TOWER_HOUR_LINE: negative, not finite or too large"},
        {"7;30;TOWER_HOUR_LINE;0;1e400;0;0;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE field 4 (value 0): '1e400' is not a finite number"},
        // The open period's counts and sums, which become an int, floats and a list size.
        {"7;30;BUILDING_CURRENT_HOUR;15;80;4;10;3.2;13;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for BUILDING_CURRENT_HOUR: negative, not finite or too large"},
        {"7;30;BUILDING_CURRENT_HOUR;15;80;4;10;3.2;-1;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for BUILDING_CURRENT_HOUR: negative, not finite or too large"},
        {"7;30;BUILDING_CURRENT_HOUR;15;80;4;10;3.2;1e9;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for BUILDING_CURRENT_HOUR: negative, not finite or too large"},
        {"7;30;BUILDING_CURRENT_HOUR;15;80;1e12;10;3.2;3;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for BUILDING_CURRENT_HOUR: negative, not finite or too large"},
        {"7;30;BUILDING_CURRENT_HOUR;15;80;4;1e39;3.2;3;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for BUILDING_CURRENT_HOUR: negative, not finite or too large"},
        {"7;30;BUILDING_CURRENT_HOUR;15;80;4;10;1e39;3;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for BUILDING_CURRENT_HOUR: negative, not finite or too large"},
        {"7;30;BUILDING_PREVHOURS_AVG_RATING;15;0.5;1e39;1;0;0;0;0;0;0;0;0;0;0;;;",
         "REPORT LINE values out of range for BUILDING_PREVHOURS_AVG_RATING: negative, not finite or too "
         "large"},
        {"7;30;BUILDING_PREVHOURS_AVG_PEOPLE;15;0.5;3e38;1;0;0;0;0;0;0;0;0;0;0;;;", "(no error)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { Line::BuildReportLineFromSaveString(c.line); }), c.expected) << c.line;
    }
    // The unchanged lines read.
    for (const std::string& ok : {tower, current, rating}) {
        EXPECT_EQ(ErrorOf([&] { EXPECT_TRUE(Line::BuildReportLineFromSaveString(ok).has_value()); }),
                  "(no error)");
    }
}

// --- Saving and loading a report ---

TEST_F(MatchReportingTest, ASavedReportLoadsBackAndSavesTheSameText) {
    // Awkward amounts and three complete periods for the office, one for the parking spot.
    ClosePeriods(
        3, [](int i) { return 1'000.0 / 3.0 + i; }, [](int i) { return i + 1; },
        [](int i) { return 0.1f * static_cast<float>(i + 3); });
    // In memory the two amounts add up to slightly more than 0.3, which exercises the rounding to
    // 15 digits on saving.
    report->AddRevenueOrExpense(0.1, T::INCOME_BUILDING_REVENUE, office);
    report->AddRevenueOrExpense(0.2, T::INCOME_BUILDING_REVENUE, office);
    report->AddReadingForCurrentSimDay(*office, 5, 0.33f);
    // Doubles near 1e17 lie 16 apart, so the office's 0.3 disappears in the tower's total for this
    // period. The saved text must come back unchanged all the same.
    report->AddRevenueOrExpense(1e17, T::INCOME_FROM_ADS, nullptr);
    report->AddReadingForCurrentSimDay(*parking, 1, 0.8f);
    // Closes the office's fourth period and the parking spot's first, so the two buildings are
    // saved with different period counts.
    report->ProcessNewSimDay(report->ReportTower().currentHour.reportHourIndex + 1);
    report->AddReadingForCurrentSimDay(*parking, 1, 0.9f);

    std::vector<std::string> texts;
    for (const Line& line : report->BuildSaveDataReportLines(m->matchId)) {
        texts.push_back(line.GetSaveString());
    }
    // One tower line plus four lines for each of two buildings.
    ASSERT_EQ(texts.size(), 1u + 2u * 4u);

    std::vector<Line> read;
    for (const std::string& text : texts) {
        read.push_back(*Line::BuildReportLineFromSaveString(text));
    }
    // The second manager works on the same match, so the building ids in the lines still find
    // their buildings.
    TowerMatchReportingManager loaded(*m);
    ASSERT_TRUE(loaded.LoadFromSaveDataReportLines(read));
    std::vector<std::string> again;
    for (const Line& line : loaded.BuildSaveDataReportLines(m->matchId)) {
        again.push_back(line.GetSaveString());
    }
    // Texts are compared, not numbers, because saving rounds the amounts; a second save must not
    // change them further.
    EXPECT_EQ(again, texts);

    // The office's four complete periods come back with their indexes, oldest first.
    const int h = report->ReportTower().currentHour.reportHourIndex;
    const auto days = loaded.GetBuildingReportPreviousDays(office);
    const auto original = report->GetBuildingReportPreviousDays(office);
    ASSERT_EQ(days.size(), 4u);
    for (std::size_t k = 0; k < days.size(); ++k) {
        // With h open, the four closed periods are h - 4 to h - 1.
        EXPECT_EQ(days[k].reportHourIndex, h - 4 + static_cast<int>(k));
        // Saved with 15 significant digits.
        EXPECT_NEAR(days[k].totalRevenue, original[k].totalRevenue, original[k].totalRevenue * 1e-14);
        EXPECT_FLOAT_EQ(days[k].finalAveragePeopleCount, original[k].finalAveragePeopleCount);
        EXPECT_FLOAT_EQ(days[k].finalAverageRating, original[k].finalAverageRating);
    }
    EXPECT_DOUBLE_EQ(loaded.GetTowerLastCompleteSimDayRevenue(), report->GetTowerLastCompleteSimDayRevenue());
    // The open period carries on: a loaded reading averages with the saved ones.
    EXPECT_FLOAT_EQ(loaded.FindReportBuilding(parking->buildingId)->currentHour.totalRatingSum, 0.9f);
    // A saved line holds one total for the open period, not a sum per type, so after loading it
    // stands under this single type. The entry exists even though nothing was earned in that
    // period.
    EXPECT_EQ(loaded.ReportTower().currentHour.reportLineRevenue.count(T::INCOME_LOAD_CURRENT_HOUR), 1u);
}

TEST_F(MatchReportingTest, TowerLineStopsAtTheFirstEmptyPeriodAndAtItsLastValue) {
    // Value 0 is the open hour 30 with 5 earned. Values 1 and 2 belong to hours 29 and 28, and the
    // zero in value 3 ends the list, so the 700 for hour 26 is never read. The line runs from
    // newest to oldest, the stored list the other way.
    Line gap =
        *Line::BuildReportLineFromSaveString("7;30;TOWER_HOUR_LINE;0;5;900;800;0;700;0;0;0;0;0;0;0;0;;;");
    report->LoadReportLineRaw(gap, nullptr);
    // A reference, so it also shows the periods after the second load below.
    const auto& periods = report->ReportTower().previousHours;
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].reportHourIndex, 28);
    EXPECT_DOUBLE_EQ(periods[0].totalRevenue, 800.0);
    EXPECT_EQ(periods[1].reportHourIndex, 29);
    EXPECT_DOUBLE_EQ(report->ReportTower().currentHour.GetTotalRevenue(), 5.0);

    // Every value positive: twelve periods, and nothing read beyond the line.
    Line full = gap;
    // All 13 values filled give the open hour and twelve closed ones, 30 - 12 = 18 up to 29.
    full.values.fill(10.0);
    report->LoadReportLineRaw(full, nullptr);
    ASSERT_EQ(periods.size(), 12u) << "the line replaces what the tower held";
    EXPECT_EQ(periods.front().reportHourIndex, 18);
    EXPECT_EQ(periods.back().reportHourIndex, 29);
}

TEST_F(MatchReportingTest, BuildingLinesSetUpExactlyTheSavedPeriods) {
    const int id = office->buildingId;
    // Builds the text of a line for the office at hour 40; the caller supplies the kind and the 13
    // values.
    auto text = [&](std::string_view type, std::string_view values) {
        return "7;40;" + std::string(type) + ";" + std::to_string(id) + ";" + std::string(values) + ";;;";
    };
    // The open-period line states that there are 3 closed periods, so only the first three values
    // of the other lines count; the repeated 55, 9 and 1 are filler. Here value 0 is the newest
    // closed period, not the open one as in a tower line: 300 belongs to hour 39, 200 to 38 and
    // 100 to 37.
    const std::vector<std::string> lines = {
        text("BUILDING_CURRENT_HOUR", "80;4;10;3.2;3;0;0;0;0;0;0;0;0"),
        text("BUILDING_PREVHOURS_REVENUE", "300;200;100;55;55;55;55;55;55;55;55;55;0"),
        text("BUILDING_PREVHOURS_AVG_PEOPLE", "3;2;1;9;9;9;9;9;9;9;9;9;0"),
        text("BUILDING_PREVHOURS_AVG_RATING", "0.9;0.8;0.7;1;1;1;1;1;1;1;1;1;0"),
    };
    std::vector<Line> records;
    for (const std::string& l : lines) {
        records.push_back(*Line::BuildReportLineFromSaveString(l));
    }
    ASSERT_TRUE(report->LoadFromSaveDataReportLines(records));
    const auto days = report->GetBuildingReportPreviousDays(office);
    ASSERT_EQ(days.size(), 3u) << "values past the three periods are ignored";
    EXPECT_EQ(days[0].reportHourIndex, 37);
    EXPECT_EQ(days[2].reportHourIndex, 39);
    EXPECT_DOUBLE_EQ(days[2].totalRevenue, 300.0);
    EXPECT_FLOAT_EQ(days[2].finalAveragePeopleCount, 3.0f);
    EXPECT_FLOAT_EQ(days[2].finalAverageRating, 0.9f);
    EXPECT_DOUBLE_EQ(days[0].totalRevenue, 100.0);
    const TowerReportDataBuildingCurrentHour& current = OfficeReport().currentHour;
    EXPECT_EQ(current.reportHourIndex, 40);
    EXPECT_EQ(current.totalAverageValueReadings, 4);
    EXPECT_FLOAT_EQ(current.totalPeopleCountSum, 10.0f);
    EXPECT_DOUBLE_EQ(report->GetBuildingLastCompleteDayRevenue(office), 300.0);
}

TEST_F(MatchReportingTest, AFailingLineIsReportedAndEndsTheLoadButNotTheGame) {
    const std::string officeId = std::to_string(office->buildingId);
    auto record = [](const std::string& text) { return *Line::BuildReportLineFromSaveString(text); };
    // The text reader would turn away 50 periods, a NaN or an unknown kind. These three records
    // therefore start as valid text and are changed afterwards, to show that loading checks the
    // records again.
    Line tooManyPeriods = record("7;30;BUILDING_CURRENT_HOUR;" + officeId + ";1;0;0;0;2;0;0;0;0;0;0;0;0;;;");
    tooManyPeriods.values[4] = 50.0;  // a record made in code, not read from text
    Line notANumber = record("7;30;TOWER_HOUR_LINE;0;1;0;0;0;0;0;0;0;0;0;0;0;0;;;");
    notANumber.values[0] = std::numeric_limits<double>::quiet_NaN();
    Line unknownType =
        record("7;30;BUILDING_PREVHOURS_REVENUE;" + officeId + ";1;0;0;0;0;0;0;0;0;0;0;0;0;;;");
    unknownType.reportLineType = static_cast<LineType>(77);
    struct Case {
        Line line;
        std::string expectedLog;
    };
    // The ids 999, -4 and 0 stand for no building, 0 being the id that tower lines carry. The
    // stairs do exist but have no reporting, so their line fails with another message.
    const Case cases[] = {
        {record("7;30;BUILDING_CURRENT_HOUR;999;1;0;0;0;0;0;0;0;0;0;0;0;0;;;"), "EPA: bug"},
        {record("7;30;BUILDING_CURRENT_HOUR;-4;1;0;0;0;0;0;0;0;0;0;0;0;0;;;"), "EPA: bug"},
        {record("7;30;BUILDING_PREVHOURS_REVENUE;0;1;0;0;0;0;0;0;0;0;0;0;0;0;;;"), "EPA: bug"},
        {record("7;30;BUILDING_CURRENT_HOUR;" + std::to_string(stairs->buildingId) +
                ";1;0;0;0;0;0;0;0;0;0;0;0;0;;;"),
         "Building doesnt have reporting"},
        {tooManyPeriods, "REPORT LINE Unknown format, fields: 20"},
        {notANumber, "REPORT LINE Unknown format, fields: 20"},
        {unknownType, "ERRO - switch nao implementado!! 77"},
    };
    // A valid line whose 2 and 3 would create two closed periods. If the load went on past the
    // failing line, they would show up in the check for an empty tower list.
    const Line later = record("7;30;TOWER_HOUR_LINE;0;1;2;3;0;0;0;0;0;0;0;0;0;0;;;");
    for (const Case& c : cases) {
        TowerMatchReportingManager fresh(*m);
        // Cleared for each case, so that an earlier case's message cannot satisfy the checks.
        t.log.lines.clear();
        // Analytics events pile up over the cases, so the test looks for an increase of exactly
        // one.
        const std::size_t errorsBefore = CountLoadErrorEvents();
        // The load catches the error itself: it returns false, writes the log and sends one event,
        // and no exception reaches the caller.
        EXPECT_FALSE(fresh.LoadFromSaveDataReportLines({c.line, later})) << c.expectedLog;
        EXPECT_TRUE(t.log.Contains(c.expectedLog)) << c.expectedLog;
        EXPECT_TRUE(t.log.Contains("ReportError: LOAD_ERROR_REPORT")) << c.expectedLog;
        EXPECT_EQ(CountLoadErrorEvents(), errorsBefore + 1) << c.expectedLog;
        EXPECT_TRUE(fresh.ReportTower().previousHours.empty()) << "no line after the failing one is read";
        EXPECT_TRUE(fresh.GetBuildingReportPreviousDays(office).size() <= 12u);
    }
    // The match plays on.
    t.AdvanceSeconds(5);
    EXPECT_GT(m->Clock().totalPlayedRealSeconds, 0);
}

}  // namespace
