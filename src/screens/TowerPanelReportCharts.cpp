/*
 * Turns a list of report days into two charts that share one set of column positions. Fill trims
 * the list, clears the selection, builds a column per day in each chart and only then sets bar
 * heights and line points, since the bars are found through the columns' names. A day's index in
 * the kept list is also its column number, for the name, the tap and the highlight alike.
 * SelectDay changes only the highlights and the detail text, so it needs no redraw of the charts.
 */
#include "screens/TowerPanelReportCharts.h"

#include <algorithm>
#include <cmath>

#include "core/TowerTranslationManager.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerReportChartScale.h"
#include "text/TowerNumberText.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtils.h"

namespace {

using E = TowerPanelElements;

// An axis topped at 1 would have its middle at 0.5, which People rounds to 1, the same label as
// the top.
constexpr double MIN_PEOPLE_AXIS_TOP = 10.0;

std::string Money(double value) {
    return TowerUtils::GetItemPriceFormattedWithDollarSign(value);
}

// Rounds to the nearest whole person, halves away from zero: 12.5 reads 13.
std::string People(double value) {
    return TowerNumberText::IntegerText(std::lround(value));
}

// Takes a share, not a percentage: 0.87 reads 87%.
std::string Percent(double factor) {
    return TowerNumberText::IntegerText(std::lround(factor * 100.0)) + "%";
}

// The labels of a value axis: its top, its middle and zero.
void SetAxis(const TowerUiElement& chart, std::string_view prefix, const std::string& top,
             const std::string& middle, const std::string& zero) {
    // The prefix lets one chart carry two axes: "Axis" and "RatingAxis" lead to "AxisTop" and
    // "RatingAxisTop".
    E::SetText(chart, std::string(prefix) + "Top", top);
    E::SetText(chart, std::string(prefix) + "Mid", middle);
    E::SetText(chart, std::string(prefix) + "Zero", zero);
}

TowerUiPolylineLook Line(TowerColor color) {
    TowerUiPolylineLook look;
    look.color = color;
    look.width = 3.0f;
    look.dotSize = 7.0f;
    return look;
}

}  // namespace

// Only references are kept, so the panel, the canvas and the translations must outlive this
// object.
TowerPanelReportCharts::TowerPanelReportCharts(TowerUiElement& panelElement, const TowerUiCanvas& uiCanvas,
                                               const TowerTranslationManager& translation)
    : panel(panelElement), canvas(uiCanvas), texts(translation) {}

std::string TowerPanelReportCharts::MoneyColumnPath(std::size_t column) {
    return std::string(MONEY_COLUMNS_PATH) + "/Day" + std::to_string(column);
}

std::string TowerPanelReportCharts::PeopleColumnPath(std::size_t column) {
    return std::string(PEOPLE_COLUMNS_PATH) + "/Day" + std::to_string(column);
}

// The list is taken by value, so trimming it here leaves the caller's own list whole.
void TowerPanelReportCharts::Fill(const std::string& title, std::vector<TowerReportChartDay> chartDays) {
    if (chartDays.size() > MAX_DAYS) {
        // Drops the oldest from the front: of 15 days the first 3 go. The limit also matters to
        // the charts, which compute MAX_DAYS minus the day count in an unsigned type; a longer
        // list would wrap that to a huge number.
        chartDays.erase(chartDays.begin(), chartDays.end() - static_cast<std::ptrdiff_t>(MAX_DAYS));
    }
    days = std::move(chartDays);
    // A column number from the earlier list could point at another day or at none.
    selectedColumn = -1;
    E::SetText(panel, "Title", title);
    const bool hasDays = !days.empty();
    E::SetVisible(panel, "MoneyChart", hasDays);
    E::SetVisible(panel, "PeopleChart", hasDays);
    E::SetVisible(panel, "Detail", hasDays);
    E::SetVisible(panel, "NoDays", !hasDays);
    // A building has no expenses of its own, and a day loaded from the save keeps none: no legend
    // entry for bars that are not there.
    const bool hasExpenses = std::any_of(
        days.begin(), days.end(), [](const TowerReportChartDay& day) { return day.expenses.has_value(); });
    E::SetVisible(panel, "MoneyChart/ExpensesSwatch", hasExpenses);
    E::SetVisible(panel, "MoneyChart/ExpensesLabel", hasExpenses);
    E::SetText(panel, "Detail/Text", texts.Get("ELEM_TextReportTapHint"));
    // Both sets of columns must exist before the money chart is filled, as it looks up each bar by
    // its column's path.
    MakeColumns(MONEY_COLUMNS_PATH, MONEY_COLUMN_TEMPLATE);
    MakeColumns(PEOPLE_COLUMNS_PATH, PEOPLE_COLUMN_TEMPLATE);
    FillMoneyChart();
    FillPeopleChart();
}

void TowerPanelReportCharts::MakeColumns(std::string_view columnsPath, std::string_view templateName) {
    TowerUiElement& columns = E::Find(panel, columnsPath);
    // Fill can run again on the same panel; the earlier columns would otherwise remain beside new
    // ones with the same names.
    columns.ClearChildren();
    // Cuts the last part off the path, so "MoneyChart/Plot/Columns" gives "MoneyChart/Plot", and
    // the width is taken from the plot itself.
    const float plotWidth = E::Find(panel, std::string(columnsPath.substr(0, columnsPath.rfind('/')))).size.x;
    // A slot is a twelfth of the plot even when fewer days are shown, so columns keep their width
    // as the report grows.
    const float slot = plotWidth / static_cast<float>(MAX_DAYS);
    // The newest day stands at the right edge, as a calendar reads.
    const std::size_t first = MAX_DAYS - days.size();
    for (std::size_t i = 0; i < days.size(); ++i) {
        TowerUiElement* column = canvas.Instantiate(templateName, columns, "Day" + std::to_string(i));
        // With 5 days first is 7, so they fill slots 7 to 11 and the left of the plot stays empty.
        column->offset.x = static_cast<float>(first + i) * slot;
        column->size.x = slot;
        E::SetText(*column, "Day", TowerNumberText::IntegerText(days[i].dayNumber));
        // The index is captured by value, giving each column its own day after the loop has moved
        // on.
        column->button->onClick = [this, i] { SelectDay(i); };
    }
}

void TowerPanelReportCharts::FillMoneyChart() {
    const TowerUiElement& chart = E::Find(panel, "MoneyChart");
    double largest = 0.0;
    for (const TowerReportChartDay& day : days) {
        // Revenue and expenses share one scale, so their bars can be compared by height; a day
        // without expenses counts as 0 and cannot raise the top.
        largest = std::max({largest, day.revenue, day.expenses.value_or(0.0)});
    }
    const TowerReportChartScale scale(largest);
    SetAxis(chart, "Axis", Money(scale.Top()), Money(scale.Top() / 2.0), Money(0.0));
    const float plotHeight = E::Find(chart, "Plot").size.y;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const TowerUiElement& column = E::Find(panel, MoneyColumnPath(i));
        E::Find(column, "Revenue").size.y = static_cast<float>(scale.Fraction(days[i].revenue)) * plotHeight;
        TowerUiElement& expenses = E::Find(column, "Expenses");
        // Unknown expenses hide the bar, while known expenses of 0 keep it visible with no height.
        expenses.isVisible = days[i].expenses.has_value();
        expenses.size.y = static_cast<float>(scale.Fraction(days[i].expenses.value_or(0.0))) * plotHeight;
    }
}

void TowerPanelReportCharts::FillPeopleChart() {
    const TowerUiElement& chart = E::Find(panel, "PeopleChart");
    double largest = 0.0;
    for (const TowerReportChartDay& day : days) {
        largest = std::max(largest, day.peopleInside.value_or(0.0));
    }
    // Whole people on every label: the axis reaches at least ten.
    const TowerReportChartScale scale(std::max(largest, MIN_PEOPLE_AXIS_TOP));
    SetAxis(chart, "Axis", People(scale.Top()), People(scale.Top() / 2.0), "0");
    SetAxis(chart, "RatingAxis", "100%", "50%", "0%");
    TowerUiPolylineLook people = Line({0x3C, 0x8D, 0xDE, 0xFF});
    TowerUiPolylineLook rating = Line({0xF4, 0xB4, 0x00, 0xFF});
    const std::size_t first = MAX_DAYS - days.size();
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Points are shares of the plot's width, and the half puts each one in the middle of its
        // slot: the newest day sits at 11.5 / 12, about 0.958. This must follow the same
        // right-aligned slots as MakeColumns, or the points drift off their day labels.
        const float x = (static_cast<float>(first + i) + 0.5f) / static_cast<float>(MAX_DAYS);
        // A day without a count adds no point, so it is not drawn as an empty building. The share
        // is subtracted from 1 because 0 is the top of the plot.
        if (days[i].peopleInside) {
            people.points.push_back({x, 1.0f - static_cast<float>(scale.Fraction(*days[i].peopleInside))});
        }
        // The rating axis is fixed at 0 to 100%, so the factor is clamped to stay within the plot
        // instead of stretching a scale.
        if (days[i].ratingFactor) {
            rating.points.push_back(
                {x, 1.0f - static_cast<float>(std::clamp(*days[i].ratingFactor, 0.0, 1.0))});
        }
    }
    E::Find(chart, "Plot/LinePeople").polyline = std::move(people);
    E::Find(chart, "Plot/LineRating").polyline = std::move(rating);
}

bool TowerPanelReportCharts::SelectDay(std::size_t column) {
    // Refused before anything changes, so the earlier selection and its text stay.
    if (column >= days.size()) {
        return false;
    }
    selectedColumn = static_cast<int>(column);
    // Sets the highlight on every column of both charts, which also clears the one marked before.
    for (std::size_t i = 0; i < days.size(); ++i) {
        E::SetVisible(panel, MoneyColumnPath(i) + "/Highlight", i == column);
        E::SetVisible(panel, PeopleColumnPath(i) + "/Highlight", i == column);
    }
    E::SetText(panel, "Detail/Text", DetailText(days[column]));
    return true;
}

// Missing expenses leave their entry out altogether, whereas missing people or rating keep their
// label and show a dash.
std::string TowerPanelReportCharts::DetailText(const TowerReportChartDay& day) const {
    const auto word = [this](std::string_view key) { return texts.Get(key); };
    std::string text = "<b>" +
                       TowerTextTemplate::Fill(word("ELEM_TextReportDayNumber"),
                                               {TowerNumberText::IntegerText(day.dayNumber)}) +
                       "</b>\n";
    text += word("ELEM_TextReportRevenue") + " <b>" + Money(day.revenue) + "</b>";
    if (day.expenses) {
        text += "   " + word("ELEM_TextReportExpenses") + " <b>" + Money(*day.expenses) + "</b>";
    }
    text += "\n";
    text += word("ELEM_TextReportOccupancy") + " <b>" + (day.peopleInside ? People(*day.peopleInside) : "-") +
            "</b>   " + word("ELEM_TextReportRating") + " <b>" +
            (day.ratingFactor ? Percent(*day.ratingFactor) : "-") + "</b>";
    return text;
}
