/*
 * Names the two kinds of sky object, moon and cloud.
 */
#pragma once

#include "base/TowerEnum.h"

TOWER_ENUM(TowerSkyObjectType, MOON = 0, CLOUD = 1);

struct TowerSkyObjectTypeMethods : TowerEnumMethods<TowerSkyObjectType> {};
