#pragma once

#include "base/TowerEnum.h"

// How fast the camera travels to a new centre: at once, fast (a tap in placement mode, centring on a
// building) or at the normal pace.
TOWER_ENUM(TowerCameraMoveSpeed, CAMERA_SPEED_INSTANT = 0, CAMERA_SPEED_FAST = 1, CAMERA_SPEED_NORMAL = 2);

struct TowerCameraMoveSpeedMethods : TowerEnumMethods<TowerCameraMoveSpeed> {};
