#pragma once

#include <string>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerEnum.h"
#include "base/TowerSharedEnums.h"
#include "base/TowerUIMatchScreenMode.h"

// The panel the match screen shows, as far as the tutorial cares.
TOWER_ENUM(TowerTutorialShownPanel, NONE, TUTORIAL_PANEL, TUTORIAL_OPENING_PANEL, BUILDING_PANEL,
           OTHER_PANEL);
// The building panel's tab.
TOWER_ENUM(TowerBuildingPanelTab, DEFAULT_TAB, MODULES_TAB, UNDER_CONSTRUCTION_TAB, OTHER_TAB);

struct TowerTutorialShownPanelMethods : TowerEnumMethods<TowerTutorialShownPanel> {};
struct TowerBuildingPanelTabMethods : TowerEnumMethods<TowerBuildingPanelTab> {};

// What the match screen shows now, as it reports it to the tutorial (the tutorial reads it once a
// second). The screen keeps it current; headless runs change it through the screen events.
struct TowerTutorialScreenState {
    TowerUIMatchScreenMode screenMode = TowerUIMatchScreenMode::REGULAR_MATCH;
    bool isHudMenuOpen = false;
    bool isBuildingGroupBarShowing = false;
    // Placement: the selected build-menu group and the ghost building.
    TowerBuildingGroupType selectedBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    std::string ghostBuildingType;
    bool isGhostVisible = false;
    TowerCoordsFloorTile ghostBottomLeft = TowerCoordsFloorTile::NULL_COORDS;
    // The building whose short information bar shows (0: none).
    int selectedBuildingId = 0;
    TowerTutorialShownPanel shownPanel = TowerTutorialShownPanel::NONE;
    // With the building panel: whose, and which tab.
    int buildingPanelBuildingId = 0;
    TowerBuildingPanelTab buildingPanelTab = TowerBuildingPanelTab::DEFAULT_TAB;

    bool IsAnyPanelShowing() const { return shownPanel != TowerTutorialShownPanel::NONE; }
    // Every panel closes (the tutorial's too).
    void CloseAllPanels() {
        shownPanel = TowerTutorialShownPanel::NONE;
        buildingPanelBuildingId = 0;
        buildingPanelTab = TowerBuildingPanelTab::DEFAULT_TAB;
    }
};
