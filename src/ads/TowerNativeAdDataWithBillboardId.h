#pragma once

#include <optional>

#include "ads/TowerAdStates.h"
#include "ads/TowerAdvertCreative.h"

// The native advert of one billboard. The billboard is named by its tower and building id; the slot's
// place among the five chooses the ad unit it loads from. revision grows whenever what the billboard
// should draw changes, so its view redraws when it sees a new one.
struct TowerNativeAdDataWithBillboardId {
    int matchId = 0;
    int refBillboardId = 0;
    // The load this slot waits for or shows (0: none yet).
    int requestId = 0;
    std::optional<TowerAdvertCreative> currentLoadedNativeAd;
    TowerNativeAdsLoadState currentNativeAdsLoadState = TowerNativeAdsLoadState::NOT_STARTED;
    float lastCheckedNativeAdsLoadTime = -99.0f;
    float lastNativeAdsStateChangeTime = -99.0f;
    int revision = 0;
};
