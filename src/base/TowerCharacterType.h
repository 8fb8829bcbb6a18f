#pragma once

#include "base/TowerEnum.h"

// Kinds of people. Only regular visitors are created; the other codes exist for save files.
TOWER_ENUM(TowerCharacterType, REGULAR_VISITOR = 0, HOTEL_CLEANER = 1, VIP_TYPE_A = 2, VIP_TYPE_B = 3);

struct TowerCharacterTypeMethods : TowerEnumMethods<TowerCharacterType> {};
