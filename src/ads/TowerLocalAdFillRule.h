#pragma once

#include "base/TowerEnum.h"

// How the local client answers a load: at once, never, or some seconds after the request.
TOWER_ENUM(TowerLocalAdFillMode, ALWAYS, NEVER, AFTER_SECONDS);

struct TowerLocalAdFillModeMethods : TowerEnumMethods<TowerLocalAdFillMode> {};

// The local client's answer to the loads of one kind of advert. A load marked to fail fails at the
// next update whatever the mode, and only that one.
struct TowerLocalAdFillRule {
    TowerLocalAdFillMode mode = TowerLocalAdFillMode::ALWAYS;
    float seconds = 0.0f;
    bool isFailingNextLoad = false;
};
