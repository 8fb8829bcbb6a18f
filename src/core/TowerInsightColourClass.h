#pragma once

#include "base/TowerEnum.h"

// How a floor or a building did over the insight's window, for the screen to colour: nothing to tell
// yet, flowing well, busy (some waiting or some people giving up), poor (long waits or many giving
// up), or not reachable at all.
TOWER_ENUM(TowerInsightColourClass, INSIGHT_NO_DATA, INSIGHT_GOOD, INSIGHT_BUSY, INSIGHT_POOR,
           INSIGHT_UNREACHABLE);

struct TowerInsightColourClassMethods : TowerEnumMethods<TowerInsightColourClass> {};
