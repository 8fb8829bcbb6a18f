#pragma once

#include "base/TowerEnum.h"

// The tabs of the building panel: upgrades, the twelve-day report, settings, and the progress of a
// construction or upgrade.
TOWER_ENUM(TowerBuildingInfoTab, TAB_MODULE = 0, TAB_REPORT = 1, TAB_SETTINGS = 2,
           TAB_UNDER_CONSTRUCTION = 3);

struct TowerBuildingInfoTabMethods : TowerEnumMethods<TowerBuildingInfoTab> {};
