#pragma once

#include "base/TowerEnum.h"

// Who asks for a path: only regular persons consider express elevators for long trips.
TOWER_ENUM(TowerElevatorUserPersonType, REGULAR_PERSON = 0, SERVICE_PERSON = 1);

struct TowerElevatorUserPersonTypeMethods : TowerEnumMethods<TowerElevatorUserPersonType> {};
