#pragma once

#include <memory>
#include <string_view>

#include "screens/TowerScreenServices.h"

class TowerCurrentMatch;
class TowerEngine;
class TowerInsightView;
class TowerMatchControllerCamera;
class TowerMatchControllerWorld;
class TowerMatchScreenHooks;
class TowerModalPanelContainer;
class TowerPanelAwaySummary;
class TowerPanelReportCharts;
struct TowerAwaySummaryLine;

// What the match screen tells the player about the tower's visitors and days: the "while you were
// away" panel once a long absence is caught up, the visitor insight toggle with its legend and its
// card of a building's last visitors, and the report charts of the tower (the top bar's report
// button) or of one building. The panels show in the screen's modal container, which this class
// makes when the screen has none.
class TowerMatchReportsUI {
  public:
    static constexpr std::string_view REPORT_BUTTON_PATH = "TopBar/Report";

    // After the screen's layout, world and camera exist.
    TowerMatchReportsUI(TowerEngine& engine, TowerScreenServices services, TowerCurrentMatch& match,
                        TowerMatchControllerWorld& world, TowerMatchControllerCamera& camera,
                        TowerMatchScreenHooks& hooks);
    ~TowerMatchReportsUI();
    TowerMatchReportsUI(const TowerMatchReportsUI&) = delete;
    TowerMatchReportsUI& operator=(const TowerMatchReportsUI&) = delete;

    // Every frame after the world's update: the summary once caught up, the insight, the input gate.
    void Update(float realNow);
    // The back key: closes the panel showing; false when none shows, so the screen handles it.
    bool HandleBackKey();

    void ShowTowerReport();
    // Nothing for a building gone.
    void ShowBuildingReport(int buildingId);
    // The summary the match left, if one waits: false when there is none or a panel already shows.
    bool ShowPendingAwaySummary();

    TowerModalPanelContainer& Panels() { return *panels; }
    TowerInsightView& Insight() { return *insight; }
    TowerPanelAwaySummary& AwaySummary() { return *awaySummary; }
    TowerPanelReportCharts& ReportCharts() { return *reportCharts; }

  private:
    void GoTo(const TowerAwaySummaryLine& line);

    TowerEngine& engine;
    TowerScreenServices services;
    TowerCurrentMatch& match;
    TowerMatchControllerWorld& world;
    TowerMatchControllerCamera& camera;
    TowerMatchScreenHooks& hooks;
    std::unique_ptr<TowerModalPanelContainer> panels;
    std::unique_ptr<TowerPanelAwaySummary> awaySummary;
    std::unique_ptr<TowerPanelReportCharts> reportCharts;
    std::unique_ptr<TowerInsightView> insight;
};
