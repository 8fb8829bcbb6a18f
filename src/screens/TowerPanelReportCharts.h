#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screens/TowerReportChartDay.h"

class TowerTranslationManager;
class TowerUiCanvas;
class TowerUiElement;

// The report's twelve days as two charts: revenue and expenses as bars over a money axis, people
// inside and rating as lines over their own axes, each day under its column. A tap on a day shows
// its numbers. The same panel shows the whole tower (from the top bar) or one building.
class TowerPanelReportCharts {
  public:
    static constexpr std::string_view PANEL_NAME = "PanelReportCharts";
    static constexpr std::string_view LAYOUT_NAME = "panel_report_charts";
    static constexpr std::string_view MONEY_COLUMN_TEMPLATE = "ReportMoneyColumn";
    static constexpr std::string_view PEOPLE_COLUMN_TEMPLATE = "ReportPeopleColumn";
    static constexpr std::string_view MONEY_COLUMNS_PATH = "MoneyChart/Plot/Columns";
    static constexpr std::string_view PEOPLE_COLUMNS_PATH = "PeopleChart/Plot/Columns";
    static constexpr std::size_t MAX_DAYS = 12;

    TowerPanelReportCharts(TowerUiElement& panel, const TowerUiCanvas& canvas,
                           const TowerTranslationManager& texts);

    // Draws the days (oldest first, the newest twelve kept) under the title; no day selected.
    void Fill(const std::string& title, std::vector<TowerReportChartDay> days);
    // Shows the numbers of the day in that column and marks it; false for a column that holds no day.
    bool SelectDay(std::size_t column);

    const std::vector<TowerReportChartDay>& Days() const { return days; }
    int SelectedColumn() const { return selectedColumn; }
    TowerUiElement& Element() const { return panel; }
    // "MoneyChart/Plot/Columns/Day3"; the column's bars are its Revenue and Expenses.
    static std::string MoneyColumnPath(std::size_t column);
    static std::string PeopleColumnPath(std::size_t column);

  private:
    void FillMoneyChart();
    void FillPeopleChart();
    void MakeColumns(std::string_view columnsPath, std::string_view templateName);
    std::string DetailText(const TowerReportChartDay& day) const;

    TowerUiElement& panel;
    const TowerUiCanvas& canvas;
    const TowerTranslationManager& texts;
    std::vector<TowerReportChartDay> days;
    int selectedColumn = -1;
};
