#pragma once

#include "base/TowerEnum.h"

// What one saved report line holds; stored by member name.
TOWER_ENUM(TowerSaveDataReportLineType, BUILDING_CURRENT_HOUR, BUILDING_PREVHOURS_REVENUE,
           BUILDING_PREVHOURS_AVG_PEOPLE, BUILDING_PREVHOURS_AVG_RATING, TOWER_HOUR_LINE);

struct TowerSaveDataReportLineTypeMethods : TowerEnumMethods<TowerSaveDataReportLineType> {};
