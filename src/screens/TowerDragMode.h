#pragma once

#include "base/TowerEnum.h"

// Whether a drag is panning the camera, and whether sideways movement counts yet.
TOWER_ENUM(TowerDragMode, NOT_DRAGGING = 0, DRAGGING_SCREEN_VERT_ONLY = 1,
           DRAGGING_SCREEN_ALL_DIRECTIONS = 2);

struct TowerDragModeMethods : TowerEnumMethods<TowerDragMode> {};
