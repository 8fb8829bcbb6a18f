#pragma once

#include "base/TowerEnum.h"

// What a leg of a path asks of a person: walk to a tile, or walk there and ride a transport to
// another floor.
TOWER_ENUM(TowerCharacterMovementStepType, MOVE_TO_TILE = 0, VERT_TRANSPORTATION_TO_FLOOR = 1);

struct TowerCharacterMovementStepTypeMethods : TowerEnumMethods<TowerCharacterMovementStepType> {};
