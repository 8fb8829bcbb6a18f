#pragma once

#include "base/TowerEnum.h"

// Whether a floor can be reached from the ground floor. Only the first two are ever stored: a floor
// that no chain of transports leads to stays UNINITIALIZED.
TOWER_ENUM(TowerFloorReachableState, UNINITIALIZED = 0, REACHABLE = 1, NOT_REACHABLE = 2);

struct TowerFloorReachableStateMethods : TowerEnumMethods<TowerFloorReachableState> {};
