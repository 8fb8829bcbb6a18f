/*
 * Fixes the number of each toast button action and gives the actions lookup by name.
 */
#pragma once

#include "base/TowerEnum.h"

// What a toast's button does.
TOWER_ENUM(TowerToastActionType, NO_ACTION = 0, GO_TO_BUILDING_MENTIONED = 1, GO_TO_FLOOR_MENTIONED = 2,
           NEW_QUEST_AVAILABLE = 3, TOWER_UNLOCKED = 4);

struct TowerToastActionTypeMethods : TowerEnumMethods<TowerToastActionType> {};
