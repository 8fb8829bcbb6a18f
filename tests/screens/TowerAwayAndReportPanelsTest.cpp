// The "while you were away" panel's lines and the report charts as tables on plain values: what a
// summary turns into (words, values and where the camera goes), and how a report's days stand on
// the charts' axes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/TowerAwaySummary.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchReportingManager.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLayoutLoader.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerAwaySummaryLines.h"
#include "screens/TowerPanelAwaySummary.h"
#include "screens/TowerPanelReportCharts.h"
#include "screens/TowerReportChartDays.h"
#include "screens/TowerReportChartScale.h"
#include "support/TowerTestGame.h"

namespace {

using Line = TowerAwaySummaryLine;

// Builds away summaries and lists of report days by hand, turns them into lines, axis scales and
// chart days, and compares the results with written-out words and numbers. The panel tests go one
// step further: they load the shipped layout into a canvas, fill the panel and read sizes, texts
// and visibility back from its elements. Texts supplies the translations of a whole test game, and
// SixHoursAway is the sample summary that several tests share, so its numbers and the order of its
// lines are relied on by index. Because layouts, words and building names come from the shipped
// assets, a change there can fail these tests without a change in the code.
std::string ShippedLayout(std::string_view name) {
    std::ifstream in(std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "ui" /
                     (std::string(name) + ".json"));
    std::ostringstream text;
    // A file that could not be opened inserts no characters here, so the function then returns an
    // empty string and does not throw.
    text << in.rdbuf();
    return text.str();
}

// The shipped texts of a language.
struct Texts {
    explicit Texts(TowerLanguageType language = TowerLanguageType::EN) {
        t.game = std::make_unique<TowerGameManager>(t.platform, t.ports);
        // The language is forced before the managers are initialized, so that they start with it
        // and not with the one they would pick themselves.
        t.game->forcedLanguage = language;
        t.game->InitializeManagers();
    }
    // The manager belongs to the game kept in t, so a Texts object has to stay alive as long as a
    // panel that was given this reference.
    const TowerTranslationManager& Get() { return t.game->TranslationManager(); }
    // This initializer runs before the constructor's body, which then puts its own game into t.
    TowerTestGame t{TowerTestGame::DefaultStart(), {TowerTestGame::ShippedConfigFolder()}};
};

TowerAwaySummary SixHoursAway() {
    TowerAwaySummary s;
    // Two seconds short of six hours (6 x 3600 = 21,600), so the text "6h away" also shows that
    // the time is rounded and not cut to 5h 59min.
    s.secondsAway = 21'598;
    s.secondsSimulated = 21'598;
    s.earnedTotal = 12'400.0;
    // The three sources add up to the total above: 8,000 + 2,400 + 2,000 = 12,400. The last number
    // of an entry is the building the camera can go to, and 0 stands for none.
    s.earnedBySource = {{TowerAwayIncomeSource::BUILDING_TYPE, "BUILD_OFFICE_SMALL", 8'000.0, 41},
                        {TowerAwayIncomeSource::BANNER, "", 2'400.0, 0},
                        {TowerAwayIncomeSource::OTHER_INCOME, "INCOME_FREE_BASE_EARLY_MONEY", 2'000.0, 0}};
    s.spentTotal = 500.0;
    s.visitorsArrived = 120;
    s.visitorsLeft = 100;
    s.visitsCompleted = 80;
    s.objectivesAbandoned = 12;
    // Nine visitors missed a café, and 5 is the floor index the camera goes to.
    s.topMissingBuildings = {{TowerCharacterObjectiveType::COFFEE_BREAK, "BUILD_CAFE_SMALL", 9, 5}};
    s.floorsBecameUnreachable = {1};
    s.floorsFinished = 1;
    s.lastFinishedFloorIndex = 6;
    // Two offices were built and 44 is the building a tap leads to; in the upgrade below, one was
    // upgraded and the building is 41.
    s.constructionsFinished = {{"BUILD_OFFICE_SMALL", 2, 44}};
    s.upgradesFinished = {{"BUILD_OFFICE_SMALL", 1, 41}};
    return s;
}

}  // namespace

TEST(TowerAwaySummaryLines, EachPartOfTheSummaryGivesItsLineAndWhereTheCameraGoes) {
    Texts texts;
    // The ground floor is floor 2: floor 1 is the basement, "-1".
    const std::vector<Line> lines = TowerAwaySummaryLines::Build(SixHoursAway(), texts.Get(), 2);
    // The order of the rows is part of the check. A buildingId of 0 and a floorIndex of -1 mean
    // that the line has no such target, and isDetail marks the income sources listed under the
    // money earned. The unreachable floor shows both numberings: its text says -1, counted from
    // the ground floor, while its target stays the index 1.
    const struct {
        const char* icon;
        const char* text;
        const char* value;
        int buildingId;
        int floorIndex;
        bool isDetail;
    } expected[] = {
        {"icons/icon_money", "Money earned", "$12.4K", 0, -1, false},
        {"icons/icon_income", "Small Office", "$8K", 41, -1, true},
        {"icons/icon_income", "Banner", "$2.4K", 0, -1, true},
        {"icons/icon_income", "Other income", "$2K", 0, -1, true},
        {"icons/icon_money_stack", "Money spent", "$500", 0, -1, false},
        {"icons/icon_visitors", "120 visitors came, 100 left", "", 0, -1, false},
        {"icons/icon_mark_check", "80 visits completed, 12 objectives abandoned", "", 0, -1, false},
        {"icons/icon_mark_exclamation", "Visitors missed: Small Café", "9", 0, 5, false},
        {"icons/icon_floor_unreachable", "Floor -1 became unreachable", "", 0, 1, false},
        {"icons/icon_floors", "New floors ready", "1", 0, 6, false},
        {"icons/icon_hammer", "Built: Small Office", "2", 44, -1, false},
        {"icons/icon_upgrade", "Upgraded: Small Office", "1", 41, -1, false},
    };
    // Stops the test on a different count, since the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(lines[i].iconSprite, expected[i].icon);
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_EQ(lines[i].value, expected[i].value);
        EXPECT_EQ(lines[i].buildingId, expected[i].buildingId);
        EXPECT_EQ(lines[i].floorIndex, expected[i].floorIndex);
        EXPECT_EQ(lines[i].isDetail, expected[i].isDetail);
    }
    // In Portuguese the same lines speak Portuguese.
    Texts portuguese(TowerLanguageType::PT);
    const std::vector<Line> pt = TowerAwaySummaryLines::Build(SixHoursAway(), portuguese.Get(), 2);
    // The count must match before pt[8], the line of the unreachable floor, is read by its place.
    ASSERT_EQ(pt.size(), lines.size());
    EXPECT_EQ(pt[0].text, "Dinheiro ganho");
    EXPECT_EQ(pt[8].text, "O andar -1 ficou inalcançável");
}

TEST(TowerAwaySummaryLines, LinesWithNothingToTellAreLeftOutAndLongListsAreCut) {
    Texts texts;
    TowerAwaySummary quiet;
    quiet.secondsAway = 900;
    const auto quietLines = TowerAwaySummaryLines::Build(quiet, texts.Get(), 2);
    // Nothing was spent, so the line for money spent, which stands between these in the full
    // summary, is missing here.
    ASSERT_EQ(quietLines.size(), 3u) << "the money earned and the visitors, even when none came";
    EXPECT_EQ(quietLines[0].value, "$0");
    EXPECT_EQ(quietLines[1].text, "0 visitors came, 0 left");

    TowerAwaySummary busy = SixHoursAway();
    // Brings the income sources to five, and the floors below to six, so that both lists can reach
    // their limits. The counts are compared with the constants, so a limit raised above five
    // sources or six floors would need longer lists here.
    busy.earnedBySource.insert(busy.earnedBySource.end(),
                               {{TowerAwayIncomeSource::BILLBOARDS, "", 10.0, 0},
                                {TowerAwayIncomeSource::BUILDING_TYPE, "BUILD_CAFE_SMALL", 5.0, 50}});
    busy.floorsBecameUnreachable = {3, 4, 5, 6, 7, 8};
    busy.bannerIncomeWaiting = 30.0;
    // Together with the banner's 30 this makes 42.5, which is shown as $42 and not as $43.
    busy.billboardIncomeWaiting = 12.5;
    int details = 0;
    int lost = 0;
    std::string waiting;
    for (const Line& line : TowerAwaySummaryLines::Build(busy, texts.Get(), 2)) {
        details += line.isDetail ? 1 : 0;
        lost += line.iconSprite == "icons/icon_floor_unreachable" ? 1 : 0;
        // Keeps the value of the last line with this icon. Two separate lines for banner and
        // billboards would leave one of the two amounts here and fail the check for the sum.
        waiting = line.iconSprite == "icons/icon_mark_money" ? line.value : waiting;
    }
    EXPECT_EQ(details, static_cast<int>(TowerAwaySummaryLines::MAX_EARNING_SOURCES));
    EXPECT_EQ(lost, static_cast<int>(TowerAwaySummaryLines::MAX_LINES_PER_LIST));
    EXPECT_EQ(waiting, "$42") << "the banner's and the billboards' income waiting, together";
}

TEST(TowerAwaySummaryLines, TheQuestLineTellsHowFarTheQuestCameOnlyWhenItRanAllAlong) {
    Texts texts;
    TowerAwaySummary::Quest parking;
    parking.hasQuest = true;
    parking.buildingCode = "BUILD_PARKING_SPOT_REGULAR";
    parking.buildingsAsked = 6;
    // Copies the parking quest and sets how many of its six buildings stand. A prize that is due
    // also marks the quest as finished, so the two flags agree in these cases.
    const auto at = [parking](int built, bool isPrizeDue = false) {
        TowerAwaySummary::Quest q = parking;
        q.buildingsBuilt = built;
        q.isFinished = isPrizeDue;
        q.isPrizeDue = isPrizeDue;
        return q;
    };
    // In each QuestProgress the first number is the quests completed, the third entry is the quest
    // now, the fourth the quest as it was before, and the flag tells whether the same quest ran
    // all along. So at(3) after at(0) reads 0 → 3/6, while with the flag off at(1) after at(6)
    // reads 1/6 and the old count is left out.
    const struct {
        const char* name;
        TowerAwaySummary::QuestProgress quests;
        std::vector<std::pair<std::string, std::string>> lines;
    } cases[] = {
        {"ran all along and moved",
         {0, 0, at(3), at(0), true},
         {{"Quest: Build 6 x Parking Spot", "0 → 3/6"}}},
        {"ran all along, stood still",
         {0, 0, at(2), at(2), true},
         {{"Quest: Build 6 x Parking Spot", "2/6"}}},
        {"a new quest",
         {1, 1, at(1), at(6), false},
         {{"Quests completed", "1"}, {"Quest: Build 6 x Parking Spot", "1/6"}}},
        {"finished, prize waiting",
         {0, 0, at(6, true), at(4), true},
         {{"Quest complete: collect your prize!", ""}}},
        {"completed, none running", {2, 1, {}, at(4), false}, {{"Quests completed", "2"}}},
    };
    for (const auto& c : cases) {
        TowerAwaySummary s;
        s.quests = c.quests;
        std::vector<std::pair<std::string, std::string>> quest;
        for (const Line& line : TowerAwaySummaryLines::Build(s, texts.Get(), 2)) {
            // The summary also gives lines for money and visitors, so the quest lines are picked
            // by their two icons: the quest's own and the gift of a waiting prize.
            if (line.iconSprite == "icons/icon_quest" || line.iconSprite == "icons/icon_gift") {
                quest.emplace_back(line.text, line.value);
            }
        }
        EXPECT_EQ(quest, c.lines) << c.name;
    }
}

TEST(TowerAwaySummaryLines, TheTimeAwayIsToTheMinuteAndTellsWhatWasSimulatedPastTheLimit) {
    Texts texts;
    // Times round to the nearest minute and parts that are zero are left out: 5,430 s is 90.5
    // minutes and reads 1h 31min. In the last case 90,000 s is 25 hours, of which 57,600 s or 16
    // hours were simulated, and the other 32,400 s were dropped; a dropped part is what adds the
    // second half of the text.
    const struct {
        int away;
        int simulated;
        int dropped;
        const char* text;
    } cases[] = {
        {21'598, 21'598, 0, "6h away"},
        {660, 660, 0, "11min away"},
        {5'430, 5'430, 0, "1h 31min away"},
        {90'000, 57'600, 32'400, "1d 1h away, 16h of it simulated"},
    };
    for (const auto& c : cases) {
        TowerAwaySummary s;
        s.secondsAway = c.away;
        s.secondsSimulated = c.simulated;
        s.secondsDropped = c.dropped;
        EXPECT_EQ(TowerAwaySummaryLines::TimeAwayText(s, texts.Get()), c.text);
    }
}

TEST(TowerPanelAwaySummary, ATapOnALineWithATargetHandsItOnAndOneWithoutDoesNothing) {
    Texts texts;
    TowerUiCanvas canvas;
    ASSERT_EQ(TowerUiLayoutLoader::Load(ShippedLayout(TowerPanelAwaySummary::LAYOUT_NAME), canvas), "");
    // The copy is named Panel directly under the root, which is why the paths further down start
    // with "Panel/".
    TowerUiElement* element = canvas.Instantiate(TowerPanelAwaySummary::PANEL_NAME, canvas.Root(), "Panel");
    TowerPanelAwaySummary panel(*element, canvas, texts.Get());
    std::vector<Line> chosen;
    // The callback stores the lines handed on, so the size of chosen tells how many taps had an
    // effect.
    panel.SetOnLineChosen([&chosen](const Line& line) { chosen.push_back(line); });
    panel.Fill(SixHoursAway(), 2);
    ASSERT_EQ(panel.Lines().size(), 12u);
    EXPECT_EQ(canvas.Find("Panel/TimeAway")->text->text, "6h away");
    EXPECT_FALSE(panel.ChooseLine(0)) << "the money earned names no place";
    // An index past the last line is refused with false, like a line without a target.
    EXPECT_FALSE(panel.ChooseLine(99));
    EXPECT_TRUE(panel.ChooseLine(7));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].floorIndex, 5);
    // The line's arrow shows only where a tap goes somewhere; a line with no value gives its room to words.
    EXPECT_FALSE(canvas.Find("Panel/" + TowerPanelAwaySummary::LinePath(0) + "/Go")->isVisible);
    EXPECT_TRUE(canvas.Find("Panel/" + TowerPanelAwaySummary::LinePath(7) + "/Go")->isVisible);
    EXPECT_FALSE(canvas.Find("Panel/" + TowerPanelAwaySummary::LinePath(5) + "/Value")->isVisible);
    // The row's own button takes the tap.
    canvas.Find("Panel/" + TowerPanelAwaySummary::LinePath(10))->button->onClick();
    // The count goes from one to two: the tap through the button added one line, and the refused
    // choices before it added none.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].buildingId, 44);
    // A second summary replaces the lines of the first, and its three lines make a shorter panel.
    const float fullHeight = element->size.y;
    TowerAwaySummary quiet;
    panel.Fill(quiet, 2);
    EXPECT_EQ(canvas.Find("Panel/" + std::string(TowerPanelAwaySummary::LINES_PATH))->Children().size(), 3u);
    // Nine lines fewer would save 9 x 54 = 486 in a list that grows freely. The bound is looser
    // because the tallest panel may hold less than the full length of twelve lines.
    EXPECT_LT(element->size.y, fullHeight - 200.0f);
    // Padding of 6 above and below, three rows of 52 and two gaps of 2 make 172.
    EXPECT_FLOAT_EQ(canvas.Find("Panel/Lines")->size.y, 6.0f + 3.0f * 52.0f + 2.0f * 2.0f + 6.0f);
    panel.Fill(SixHoursAway(), 2);
    EXPECT_FLOAT_EQ(element->size.y, fullHeight) << "twelve lines fill the tallest panel";
}

TEST(TowerReportChartScale, TheTopIsARoundNumberAtOrAboveTheLargestValue) {
    // The cases show tops of 1, 2, 2.5, 5 or 10 times a power of ten: 2,001 goes to 2,500 and
    // 7,450 to 10,000, while 2,000 is round already and stays. Zero and negative values give 1, so
    // a chart without income still has an axis of some height to divide by.
    const struct {
        double largest;
        double top;
    } cases[] = {{0.0, 1.0},       {-5.0, 1.0},      {0.4, 0.5},         {1.0, 1.0},           {1.01, 2.0},
                 {2000.0, 2000.0}, {2001.0, 2500.0}, {7450.0, 10'000.0}, {12'400.0, 20'000.0}, {3.2e6, 5e6}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TowerReportChartScale::NiceTop(c.largest), c.top) << c.largest;
        EXPECT_GE(TowerReportChartScale::NiceTop(c.largest), c.largest);
    }
    // The axis goes up to 10,000 for this value, so 5,000 is half of it. Values below zero or
    // above the top are held at 0 and 1, which keeps a bar inside the plot.
    const TowerReportChartScale scale(7450.0);
    EXPECT_DOUBLE_EQ(scale.Fraction(5000.0), 0.5);
    EXPECT_DOUBLE_EQ(scale.Fraction(-3.0), 0.0);
    EXPECT_DOUBLE_EQ(scale.Fraction(20'000.0), 1.0);
}

TEST(TowerReportChartDays, TheTowersDaysSumItsBuildingsAndKnowTheirExpensesOnlyWhileTheTowerIsOpen) {
    TowerTestGame t{TowerTestGame::DefaultStart(), {TowerTestGame::ShippedConfigFolder()}};
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1);
    TowerMatchReportingManager& reporting = m.MatchReporting();
    const int floor = m.GroundFloorIndex() + 1;
    m.AddInitialFreeBuilding(TowerConstants::BUILD_OFFICE_SMALL, floor, 3);
    m.AddInitialFreeBuilding(TowerConstants::BUILD_CAFE_SMALL, floor, 8);
    const auto at = [&m, floor](int tile) {
        return m.GetBuildingByCoords({floor, tile}, true, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    };
    TowerBuildingBaseRaw* office = at(3);
    TowerBuildingBaseRaw* cafe = at(8);
    ASSERT_NE(office, nullptr);
    ASSERT_NE(cafe, nullptr);
    // The first number of an entry counts from zero and comes out as a day number one higher:
    // entry 3 is day 4. The last value is the expenses, which may be unknown.
    reporting.ReportTower().previousHours = {{3, 900.0, std::nullopt}, {4, 1200.0, -300.0}, {5, 50.0, 0.0}};
    // For a building the values after the revenue are the people inside and the rating. The office
    // has entries 3 and 4 and the café just 4, so the tower's entry 5 has no building to take
    // people from.
    reporting.GetOrCreateReportBuilding(office)->previousHours = {{3, 600.0, 4.0f, 0.8f},
                                                                  {4, 700.0, 6.0f, 0.6f}};
    reporting.GetOrCreateReportBuilding(cafe)->previousHours = {{4, 500.0, 2.0f, 0.4f}};
    const auto days = TowerReportChartDays::OfTower(reporting);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].dayNumber, 4);
    EXPECT_FALSE(days[0].expenses.has_value()) << "a day loaded from the save has no expenses";
    EXPECT_DOUBLE_EQ(*days[1].expenses, 300.0) << "spending, recorded below zero, stands up as a bar";
    EXPECT_DOUBLE_EQ(*days[0].peopleInside, 4.0);
    // Office 6 + café 2; the rating below is the mean of 0.6 and 0.4.
    EXPECT_DOUBLE_EQ(*days[1].peopleInside, 8.0) << "the people inside every building";
    // The ratings were stored as floats, so their mean is compared with a small tolerance.
    EXPECT_NEAR(*days[1].ratingFactor, 0.5, 1e-6) << "the buildings' mean rating";
    EXPECT_FALSE(days[2].peopleInside.has_value()) << "no building reported that day";

    const auto officeDays = TowerReportChartDays::OfBuilding(reporting, office->buildingId);
    ASSERT_EQ(officeDays.size(), 2u);
    EXPECT_DOUBLE_EQ(officeDays[1].revenue, 700.0);
    EXPECT_FALSE(officeDays[1].expenses.has_value()) << "a building has no expenses of its own";
    // A building id without a report gives an empty list instead of an error.
    EXPECT_TRUE(TowerReportChartDays::OfBuilding(reporting, 999'999).empty());
}

TEST(TowerPanelReportCharts, BarsAndLinesFollowTheDaysOnTheirAxesAndATapShowsADaysNumbers) {
    Texts texts;
    TowerUiCanvas canvas;
    ASSERT_EQ(TowerUiLayoutLoader::Load(ShippedLayout(TowerPanelReportCharts::LAYOUT_NAME), canvas), "");
    TowerUiElement* element = canvas.Instantiate(TowerPanelReportCharts::PANEL_NAME, canvas.Root(), "Panel");
    TowerPanelReportCharts panel(*element, canvas, texts.Get());
    std::vector<TowerReportChartDay> days;
    // Fourteen days: the two oldest fall off the chart.
    for (int d = 1; d <= 14; ++d) {
        // Day d earns 500 x d, holds 4 x d people and has a rating of 0.05 x d, so the last day
        // has 7,000, 56 and 0.7. Day 13 alone has no expenses.
        days.push_back(
            {d, 500.0 * d, d == 13 ? std::nullopt : std::optional<double>(100.0), 4.0 * d, 0.05 * d});
    }
    panel.Fill("Tower report", days);
    ASSERT_EQ(panel.Days().size(), 12u);
    EXPECT_EQ(panel.Days().front().dayNumber, 3);
    const float plotHeight = element->FindPath("MoneyChart/Plot")->size.y;
    // Revenue up to 7000 stands on an axis to 10K.
    EXPECT_EQ(element->FindPath("MoneyChart/AxisTop")->text->text, "$10K");
    EXPECT_EQ(element->FindPath("MoneyChart/AxisMid")->text->text, "$5K");
    // Column c shows day c + 3, and its bar is the day's revenue divided by the axis top: column 0
    // is day 3 with 1,500 of 10,000, or 0.15. Column 10 is day 13, the one without an expenses
    // bar.
    const struct {
        std::size_t column;
        float revenueShare;
        bool hasExpenses;
    } bars[] = {{0, 0.15f, true}, {9, 0.6f, true}, {10, 0.65f, false}, {11, 0.7f, true}};
    for (const auto& b : bars) {
        const TowerUiElement& column = *element->FindPath(TowerPanelReportCharts::MoneyColumnPath(b.column));
        EXPECT_FLOAT_EQ(column.FindPath("Revenue")->size.y, b.revenueShare * plotHeight) << b.column;
        EXPECT_EQ(column.FindPath("Expenses")->isVisible, b.hasExpenses) << b.column;
        EXPECT_EQ(column.FindPath("Day")->text->text, std::to_string(b.column + 3));
    }
    EXPECT_FLOAT_EQ(element->FindPath(TowerPanelReportCharts::MoneyColumnPath(0) + "/Expenses")->size.y,
                    0.01f * plotHeight);
    // People up to 56 stand on an axis to 100; the rating on its own axis to 100 %.
    EXPECT_EQ(element->FindPath("PeopleChart/AxisTop")->text->text, "100");
    const auto& people = element->FindPath("PeopleChart/Plot/LinePeople")->polyline->points;
    const auto& rating = element->FindPath("PeopleChart/Plot/LineRating")->polyline->points;
    ASSERT_EQ(people.size(), 12u);
    ASSERT_EQ(rating.size(), 12u);
    // The points are shares of the plot with y growing downwards, so 56 of 100 people stands at 1
    // - 0.56. In x a point sits in the middle of its column, half of a twelfth for the first.
    EXPECT_FLOAT_EQ(people[11].y, 1.0f - 0.56f);
    EXPECT_FLOAT_EQ(rating[11].y, 1.0f - 0.7f);
    EXPECT_FLOAT_EQ(people[0].x, 0.5f / 12.0f);

    // The columns go from 0 to 11, so 12 is refused and the hint stays.
    EXPECT_FALSE(panel.SelectDay(12));
    EXPECT_EQ(element->FindPath("Detail/Text")->text->text, "Tap a day to see its numbers");
    // Column 10 is day 13: 6,500 earned, 4 x 13 = 52 people and a rating of 0.65. Its expenses are
    // unknown, so the text leaves them out.
    EXPECT_TRUE(panel.SelectDay(10));
    EXPECT_EQ(element->FindPath("Detail/Text")->text->text,
              "<b>Day 13</b>\nRevenue <b>$6.5K</b>\nPeople inside <b>52</b>   Rating <b>65%</b>");
    EXPECT_TRUE(element->FindPath(TowerPanelReportCharts::MoneyColumnPath(10) + "/Highlight")->isVisible);
    EXPECT_FALSE(element->FindPath(TowerPanelReportCharts::MoneyColumnPath(9) + "/Highlight")->isVisible);

    // Two days only: they stand at the right, the newest last, and nothing is selected any more.
    panel.Fill("Tower report", {{1, 10.0, 0.0, 1.0, 0.5}, {2, 20.0, 5.0, 3.0, 0.9}});
    // The new days replace the old ones, and the selection of column 10 must not carry over to
    // them.
    EXPECT_EQ(panel.SelectedColumn(), -1);
    const float slot = element->FindPath("MoneyChart/Plot")->size.x / 12.0f;
    // The column's number counts the days given, not the places on the chart: day 2 is column 1
    // but stands in the last of the twelve places, at 11 x slot.
    EXPECT_FLOAT_EQ(element->FindPath(TowerPanelReportCharts::MoneyColumnPath(1))->offset.x, 11.0f * slot);
    EXPECT_EQ(element->FindPath("PeopleChart/AxisTop")->text->text, "10")
        << "a small tower's axis still reads whole people";
    // An expense of 0 is still a known value; the legend goes away when no day has one, as below.
    EXPECT_TRUE(element->FindPath("MoneyChart/ExpensesLabel")->isVisible);
    // A building's days have no expenses: no legend for them.
    panel.Fill("Small Office", {{1, 10.0, std::nullopt, 1.0, 0.5}});
    EXPECT_FALSE(element->FindPath("MoneyChart/ExpensesLabel")->isVisible);
    EXPECT_FALSE(element->FindPath("MoneyChart/ExpensesSwatch")->isVisible);
    // No day yet: the charts give way to a word.
    panel.Fill("Tower report", {});
    EXPECT_FALSE(element->FindPath("MoneyChart")->isVisible);
    EXPECT_TRUE(element->FindPath("NoDays")->isVisible);
}
