#pragma once

#include "base/TowerEnum.h"

// What a match quest asks of the player; stored by member name. Only CREATE_NEW_BUILDINGS is ever
// created; UPGRADE_EXISTING_BUILDINGS is known so that a save naming it still reads.
TOWER_ENUM(TowerMatchQuestGoalType, CREATE_NEW_BUILDINGS = 0, UPGRADE_EXISTING_BUILDINGS = 1);

struct TowerMatchQuestGoalTypeMethods : TowerEnumMethods<TowerMatchQuestGoalType> {};
