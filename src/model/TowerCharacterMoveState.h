#pragma once

#include "base/TowerEnum.h"

// Where a person is in its walk: free, walking, waiting on a queue or inside a building (or car).
TOWER_ENUM(TowerCharacterMoveState, IDLE = 0, WALKING = 1, ON_QUEUE = 2, INSIDE_BUILDING = 3);

struct TowerCharacterMoveStateMethods : TowerEnumMethods<TowerCharacterMoveState> {};
