/*
 * Tells whether a car stands at a floor or travels up or down.
 */
#pragma once

#include "base/TowerEnum.h"

TOWER_ENUM(TowerElevatorCarMovementState, STOPPED_FLOOR = 0, MOVING_UP = 1, MOVING_DOWN = 2);

struct TowerElevatorCarMovementStateMethods : TowerEnumMethods<TowerElevatorCarMovementState> {};
