#pragma once

#include <string>
#include <string_view>

#include "base/TowerSharedEnums.h"

// The screen elements the tutorial's hand points at, by their layout paths. The match screen's layout
// gives its elements these names.
struct TowerTutorialPointTargets {
    static constexpr std::string_view TOP_BAR_MENU_BUTTON = "TopBar/Menu";
    static constexpr std::string_view HUD_MENU_BUILDING = "HudMenu/Building";
    static constexpr std::string_view HUD_MENU_EXPAND = "HudMenu/Expand";
    static constexpr std::string_view BUILD_MODE_BAR_BUILD_BUTTON = "BuildModeBar/Build";
    static constexpr std::string_view WORLD_ADD_FLOOR_ON_TOP_BUTTON = "World/AddFloorOnTop";
    static constexpr std::string_view BOTTOM_INFO_OPEN_INFO_BUTTON = "ButtonBottomInfoActionOpenInfo";
    static constexpr std::string_view BUILDING_PANEL_MODULES_TAB = "BuildingPanel/Tabs/Modules";
    static constexpr std::string_view BUILDING_PANEL_FIRST_MODULE_BUILD_BUTTON =
        "BuildingPanel/Modules/Row1/Build";
    static constexpr std::string_view BUILDING_PANEL_CLOSE_BUTTON = "BuildingPanel/Close";

    // The building-group bar's button of a group: "BuildingGroupBar/BGROUP_HOTELOFFICE".
    static std::string GroupButton(TowerBuildingGroupType group);
};
