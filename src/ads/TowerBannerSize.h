#pragma once

#include "base/TowerEnum.h"

// The banner's size, chosen when it is built: the standard 320 x 50 banner, or the 728 x 90
// leaderboard on screens wide and tall enough for it.
TOWER_ENUM(TowerBannerSize, STANDARD_BANNER, LEADERBOARD);

struct TowerBannerSizeMethods : TowerEnumMethods<TowerBannerSize> {
    static constexpr float STANDARD_HEIGHT_DP = 50.0f;
    static constexpr float LEADERBOARD_WIDTH_DP = 728.0f;
    static constexpr float LEADERBOARD_HEIGHT_DP = 90.0f;

    static float HeightDp(TowerBannerSize size) {
        return size == TowerBannerSize::LEADERBOARD ? LEADERBOARD_HEIGHT_DP : STANDARD_HEIGHT_DP;
    }
};
