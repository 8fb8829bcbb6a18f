#pragma once

#include "base/TowerEnum.h"

// What the match screen is doing: playing, placing a building (the ghost shows), or adding floors
// (the new-floor buttons show). The world draws by it and the tutorial reads and asks for it.
TOWER_ENUM(TowerUIMatchScreenMode, REGULAR_MATCH = 0, CREATE_BUILDING = 1, EXPAND_FLOORS = 2);

struct TowerUIMatchScreenModeMethods : TowerEnumMethods<TowerUIMatchScreenMode> {};
