#pragma once

#include "base/TowerEnum.h"

// Where money earned during an absence came from: the buildings of one type, the banner ad, the
// billboards' ads, or another kind of income (a refund, a prize, the early free money), named by
// its transaction type.
TOWER_ENUM(TowerAwayIncomeSource, BUILDING_TYPE, BANNER, BILLBOARDS, OTHER_INCOME);

struct TowerAwayIncomeSourceMethods : TowerEnumMethods<TowerAwayIncomeSource> {};
