#pragma once

#include "base/TowerEnum.h"

// A person's stage in its visit, from arrival to departure.
TOWER_ENUM(TowerCharacterStateType, NOT_ENTERED_YET = 0, ENTERING_TOWER = 1, INSIDE_TOWER = 2,
           EXITING_TOWER = 3, EXITED_TOWER = 4);

struct TowerCharacterStateTypeMethods : TowerEnumMethods<TowerCharacterStateType> {};
