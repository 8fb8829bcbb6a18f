#pragma once

#include "base/TowerEnum.h"

// Where a rewarded video was started, which decides what it pays.
TOWER_ENUM(TowerRewardedVideoType, NONE, BILLBOARD_REWARDED_VIDEO, WATCH_VIDEO_TO_UNLOCK_BUILDING,
           GEM_SHOP_WATCH_VIDEO_FOR_GEMS, WATCH_VIDEO_TO_ACCELERATE_BUILDING, TOAST_PANEL_REWARDED_VIDEO);

struct TowerRewardedVideoTypeMethods : TowerEnumMethods<TowerRewardedVideoType> {};
