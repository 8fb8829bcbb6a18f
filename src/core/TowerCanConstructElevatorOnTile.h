#pragma once

#include "base/TowerEnum.h"

// The elevator rule's answer for an elevator type at a tile.
TOWER_ENUM(TowerCanConstructElevatorOnTile, CAN_BUILD_EXISTING, CAN_BUILD_NEW,
           CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ, CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT,
           CANT_BUILD_ADJACENT_NOT_SAME_TYPE, CANT_BUILD_MAX_ELEVATORS_ON_TOWER, CANT_BUILD_MAXIMUM_FLOORS,
           CANT_EXPAND_NO_ADJACENT, CANT_BUILD_OVERLAP_ELEVATOR);

struct TowerCanConstructElevatorOnTileMethods : TowerEnumMethods<TowerCanConstructElevatorOnTile> {};
