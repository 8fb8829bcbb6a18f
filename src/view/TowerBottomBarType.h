#pragma once

#include "base/TowerEnum.h"

// The short bar a tapped building shows at the bottom of the match screen.
TOWER_ENUM(TowerBottomBarType, BOTTOMBAR_OVERLAY_INFO = 0, BOTTOMBAR_OVERLAY_DELETE_STAIRS = 1,
           BOTTOMBAR_UNDER_CONSTRUCTION = 2, BOTTOMBAR_PARKING_UNREACHABLE = 3,
           BOTTOMBAR_DEBUG_SILLHOUETTES = 4);

struct TowerBottomBarTypeMethods : TowerEnumMethods<TowerBottomBarType> {};
