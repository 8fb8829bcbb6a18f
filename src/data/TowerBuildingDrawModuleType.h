#pragma once

// How a building's view draws it when it is neither under construction nor upgrading.

#include "base/TowerEnum.h"

TOWER_ENUM(TowerBuildingDrawModuleType, DRAW_STATIC, DRAW_PARKING, DRAW_STAIRS);

struct TowerBuildingDrawModuleTypeMethods : TowerEnumMethods<TowerBuildingDrawModuleType> {};
