#pragma once

#include "base/TowerEnum.h"

// The notification icons of the match screen's column, one per pending matter.
TOWER_ENUM(TowerToastIconType, TOASTICON_QUEST = 0, TOASTICON_WATCH_VIDEO = 1, TOASTICON_FREE_GIFT = 2,
           TOASTICON_UNLOCKED_BUILDING = 3, TOASTICON_GREAT_WORK = 4, TOASTICON_NEW_MISSING_BUILDING = 5,
           TOASTICON_DOUBLE_INCOME_ACTIVE = 6, TOASTICON_FLOOR_UNREACHABLE = 7);

struct TowerToastIconTypeMethods : TowerEnumMethods<TowerToastIconType> {};
