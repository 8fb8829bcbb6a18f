#pragma once

#include "core/ITowerAdsPort.h"

class ITowerRealTimeClock;

// The adverts of a game without an ad network (headless runs and tests): on a fixed schedule of the
// real-time clock, so that runs repeat. The first rewarded video has loaded 7 s after the start; each
// stays loaded for 55 s and the next is there 5 s later. The banner shows, and every billboard shows
// a native advert.
class TowerLocalAdsClient final : public ITowerAdsPort {
  public:
    static constexpr float FIRST_VIDEO_LOADED_AT_SECONDS = 7.0f;
    static constexpr float VIDEO_CYCLE_SECONDS = 60.0f;
    static constexpr float VIDEO_LOADED_SECONDS_OF_CYCLE = 55.0f;

    explicit TowerLocalAdsClient(ITowerRealTimeClock& realTime) : realTime(realTime) {}

    bool HasRewardedVideoLoaded() override;
    bool IsBannerVisibleNow() override { return true; }
    bool IsNativeAdShownOnBillboard(int) override { return true; }

  private:
    ITowerRealTimeClock& realTime;
};
