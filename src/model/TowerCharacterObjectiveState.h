#pragma once

#include "base/TowerEnum.h"

// How far a person has got with its current objective.
TOWER_ENUM(TowerCharacterObjectiveState, NOT_STARTED = 0, PURSUING_NOW = 1, ABANDONED = 2,
           COMPLETED_SUCCESS = 3);

struct TowerCharacterObjectiveStateMethods : TowerEnumMethods<TowerCharacterObjectiveState> {};
