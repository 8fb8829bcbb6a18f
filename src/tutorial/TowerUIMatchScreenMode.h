#pragma once

#include "base/TowerEnum.h"

// The match screen's modes, as the tutorial reads and asks for them: looking at the tower, placing a
// building, adding floors.
TOWER_ENUM(TowerUIMatchScreenMode, REGULAR_MATCH, CREATE_BUILDING, EXPAND_FLOORS);

struct TowerUIMatchScreenModeMethods : TowerEnumMethods<TowerUIMatchScreenMode> {};
