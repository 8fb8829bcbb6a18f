#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "screens/TowerBuildingInfoTab.h"
#include "screens/TowerMatchUiContext.h"

class TowerBuildingBaseRaw;
class TowerBuildingConstructionTab;
class TowerBuildingModulesTab;
class TowerBuildingReportTab;
class TowerBuildingSettingsTab;
class TowerPanelShopGemsUIScript;
class TowerUiElement;

// The full panel of a building, in the screen's modal container: its name, picture and stars, and
// the tabs of modules, report and settings, or, while it is being built or upgraded, the progress of
// that work. Everything on it is read again from the match twice a second; a building gone closes it.
class TowerBuildingPanel {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_building";
    static constexpr std::string_view PANEL_NAME = "PanelBuilding";

    TowerBuildingPanel(const TowerMatchUiContext& context, TowerPanelShopGemsUIScript& shop);
    ~TowerBuildingPanel();

    // tab 0: the building's default tab (its settings for a billboard or a car ramp, the work under way
    // while it is being built or upgraded, its modules otherwise).
    void Show(int buildingId, int tab);
    void ShowTab(TowerBuildingInfoTab tab);
    // Every half second while it shows.
    void Refresh();
    bool IsShown() const;
    int ShowingBuildingId() const { return showingPanelForBuilding; }
    TowerBuildingInfoTab CurrentTab() const { return currentBuildingPanelTab; }

    TowerBuildingModulesTab& Modules() { return *modules; }
    TowerBuildingSettingsTab& Settings() { return *settings; }
    TowerBuildingConstructionTab& Construction() { return *construction; }

  private:
    TowerBuildingBaseRaw* Building() const;
    TowerBuildingInfoTab DefaultTab(const TowerBuildingBaseRaw& building) const;
    void FillHeader(const TowerBuildingBaseRaw& building);
    void Close();

    TowerMatchUiContext context;
    TowerUiElement& panel;
    std::unique_ptr<TowerBuildingModulesTab> modules;
    std::unique_ptr<TowerBuildingReportTab> report;
    std::unique_ptr<TowerBuildingSettingsTab> settings;
    std::unique_ptr<TowerBuildingConstructionTab> construction;
    int showingPanelForBuilding = 0;
    TowerBuildingInfoTab currentBuildingPanelTab = TowerBuildingInfoTab::TAB_MODULE;
};
