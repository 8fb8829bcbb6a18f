#pragma once

#include "base/TowerEnum.h"

// The four kinds of advert the game shows.
TOWER_ENUM(TowerAdKind, BANNER, INTERSTITIAL, REWARDED_VIDEO, NATIVE);

struct TowerAdKindMethods : TowerEnumMethods<TowerAdKind> {};
