#pragma once

#include <vector>

#include "core/ITowerAdsPort.h"
#include "core/TowerRewardedVideoFlowData.h"

class ITowerRealTimeClock;

// Adverts on a fixed schedule of the real-time clock, for tests of the match's own rules without the
// ads manager, so that runs repeat. The first rewarded video has loaded 7 s after the start; each stays
// loaded for 55 s and the next is there 5 s later. The banner shows, and every billboard shows a native
// advert. Videos are never shown: a started flow is only kept.
class TowerLocalAdsClient final : public ITowerAdsPort {
  public:
    static constexpr float FIRST_VIDEO_LOADED_AT_SECONDS = 7.0f;
    static constexpr float VIDEO_CYCLE_SECONDS = 60.0f;
    static constexpr float VIDEO_LOADED_SECONDS_OF_CYCLE = 55.0f;

    explicit TowerLocalAdsClient(ITowerRealTimeClock& realTime) : realTime(realTime) {}

    void InitializeOnScreenStart() override {}
    void UpdateAds() override {}
    bool HasRewardedVideoLoaded() override;
    // Kept in startedFlows while a video is loaded.
    bool StartRewardedVideoFlow(const TowerRewardedVideoFlowData& flow) override;
    bool IsBannerVisibleNow() override { return true; }
    bool IsNativeAdShownOnBillboard(int) override { return true; }

    std::vector<TowerRewardedVideoFlowData> startedFlows;

  private:
    ITowerRealTimeClock& realTime;
};
