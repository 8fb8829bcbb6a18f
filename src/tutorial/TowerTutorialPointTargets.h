#pragma once

#include <string>
#include <string_view>

#include "base/TowerSharedEnums.h"

// The screen elements the tutorial's hand points at, by their layout paths. The match screen's layout
// gives its elements these names.
struct TowerTutorialPointTargets {
    static constexpr std::string_view TOP_BAR_MENU_BUTTON = "TopBar/ButtonMenu";
    static constexpr std::string_view HUD_MENU_BUILDING = "HudMenu/ButtonBuild";
    static constexpr std::string_view HUD_MENU_EXPAND = "HudMenu/ButtonExpand";
    static constexpr std::string_view BUILD_MODE_BAR_BUILD_BUTTON =
        "BottomBar/BuildMode/ContainerMainPanel/ButtonBuild";
    static constexpr std::string_view WORLD_ADD_FLOOR_ON_TOP_BUTTON = "World/AddFloorOnTop";
    static constexpr std::string_view BOTTOM_INFO_OPEN_INFO_BUTTON = "BottomBar/InfoBar/ButtonInfo";
    static constexpr std::string_view BUILDING_PANEL_MODULES_TAB =
        "ModalPanels/PanelBuilding/TabHeaderModule";
    static constexpr std::string_view BUILDING_PANEL_FIRST_MODULE_BUILD_BUTTON =
        "ModalPanels/PanelBuilding/TabModule/Rows/Module0/Next/ButtonBuild";
    static constexpr std::string_view BUILDING_PANEL_CLOSE_BUTTON = "ModalPanels/PanelBuilding/ButtonClose";

    // The building-group bar; it shows while the player picks a group.
    static constexpr std::string_view BUILDING_GROUP_BAR = "BottomBar/BuildGroups";
    // The building-group bar's button of a group: "BottomBar/BuildGroups/ButtonHotelOffice".
    static std::string GroupButton(TowerBuildingGroupType group);
};
