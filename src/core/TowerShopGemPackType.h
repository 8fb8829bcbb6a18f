#pragma once

#include "base/TowerEnum.h"

// The offers of the gem shop: a few gems for watching a rewarded video, and a pack of 100 bought
// with the open tower's money.
TOWER_ENUM(TowerShopGemPackType, PACK_SMALL_VIDEO, PACK_100);

struct TowerShopGemPackTypeMethods : TowerEnumMethods<TowerShopGemPackType> {
    // What one rewarded video watched in the shop pays.
    static constexpr int GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP = 3;

    // The video pack gives its video prize; every other pack the number after the underscore of its
    // name (PACK_100 gives 100).
    static int GetAmountOfGems(TowerShopGemPackType packType);
};
