#pragma once

#include <optional>
#include <string_view>

#include "base/TowerEnum.h"

// What the match screen reports to the tutorial, by name: the tutorial panel's buttons, the player's
// taps on an office and in its building panel, panels closing, the menu, the group bar and placement,
// and the screen mode. Headless runs send these for the screen.
TOWER_ENUM(TowerTutorialScreenEvent, OK, NEXT, SELECT_OFFICE, DESELECT, OPEN_BUILDING_PANEL, MODULES_TAB,
           UNDER_CONSTRUCTION_TAB, CLOSE_PANELS, MENU_OPEN, MENU_CLOSE, GROUP_BAR, PLACEMENT, EXPAND_MODE,
           REGULAR_MODE);

struct TowerTutorialScreenEventMethods : TowerEnumMethods<TowerTutorialScreenEvent> {
    // The event's name as scripts write it: lower case with dashes ("select-office").
    static std::string ScriptName(TowerTutorialScreenEvent event);
    static std::optional<TowerTutorialScreenEvent> FromScriptName(std::string_view name);
};
