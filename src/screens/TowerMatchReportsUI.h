#pragma once

#include <memory>
#include <string_view>

#include "screens/TowerScreenServices.h"

class TowerCurrentMatch;
class TowerEngine;
class TowerInsightView;
class TowerMatchControllerCamera;
class TowerMatchControllerUI;
class TowerMatchControllerWorld;
class TowerModalPanelContainer;
class TowerPanelAwaySummary;
class TowerPanelReportCharts;
struct TowerAwaySummaryLine;

// What the match screen tells the player about the tower's visitors and days: the "while you were
// away" panel once a long absence is caught up, the visitor insight toggle with its legend and its
// card of a building's last visitors, and the report charts of the tower (the HUD menu's report
// element) or of one building. The panels show in the interface's modal container.
class TowerMatchReportsUI {
  public:
    // The screen loads them with its own, before the interface makes its modal container, so that the
    // insight's legend and card stay under the panels.
    static constexpr std::string_view LAYOUTS[] = {"insight_view", "panel_away_summary",
                                                   "panel_report_charts"};
    static constexpr std::string_view REPORT_BUTTON_PATH = "HudMenu/ButtonReport";
    // The building panel's report tab opens the same days as charts.
    static constexpr std::string_view BUILDING_CHARTS_BUTTON_PATH =
        "ModalPanels/PanelBuilding/TabReport/ButtonCharts";

    // After the interface exists.
    TowerMatchReportsUI(TowerEngine& engine, TowerScreenServices services, TowerCurrentMatch& match,
                        TowerMatchControllerWorld& world, TowerMatchControllerCamera& camera,
                        TowerMatchControllerUI& ui);
    ~TowerMatchReportsUI();
    TowerMatchReportsUI(const TowerMatchReportsUI&) = delete;
    TowerMatchReportsUI& operator=(const TowerMatchReportsUI&) = delete;

    // Every frame after the interface's update: the summary once caught up, the insight.
    void Update(float realNow);
    // The back key while no panel shows: closes the insight's card, then the insight; false when
    // neither shows (or a panel does), so the interface handles it.
    bool HandleBackKey();

    void ShowTowerReport();
    // Nothing for a building gone. With isFromBuildingPanel closing the charts goes back to the
    // building panel's report tab.
    void ShowBuildingReport(int buildingId, bool isFromBuildingPanel = false);
    // The summary the match left, if one waits: false when there is none or a panel already shows.
    bool ShowPendingAwaySummary();

    TowerModalPanelContainer& Panels() { return panels; }
    TowerInsightView& Insight() { return *insight; }
    TowerPanelAwaySummary& AwaySummary() { return *awaySummary; }
    TowerPanelReportCharts& ReportCharts() { return *reportCharts; }

  private:
    void GoTo(const TowerAwaySummaryLine& line);
    void CloseCharts();

    TowerEngine& engine;
    TowerScreenServices services;
    TowerCurrentMatch& match;
    TowerMatchControllerWorld& world;
    TowerMatchControllerCamera& camera;
    TowerMatchControllerUI& ui;
    TowerModalPanelContainer& panels;
    std::unique_ptr<TowerPanelAwaySummary> awaySummary;
    std::unique_ptr<TowerPanelReportCharts> reportCharts;
    std::unique_ptr<TowerInsightView> insight;
    // The building whose panel opened the charts, 0 for none.
    int chartsFromBuildingPanelId = 0;
    int lastCardBuildingId = 0;
};
