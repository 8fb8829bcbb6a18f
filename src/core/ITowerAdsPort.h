#pragma once

struct TowerRewardedVideoFlowData;

// What the game asks of the adverts: whether one is there to offer, to show or to earn, and the
// rewarded videos that pay prizes.
class ITowerAdsPort {
  public:
    virtual ~ITowerAdsPort() = default;
    // The first screen start of a run; acts once.
    virtual void InitializeOnScreenStart() = 0;
    // Once per frame, before the match screen's world update: timers, loads and rewards due.
    virtual void UpdateAds() = 0;
    virtual bool HasRewardedVideoLoaded() = 0;
    // Shows a rewarded video that pays the flow's prize when it is watched to its end; false when no
    // video can show now, and then nothing changes.
    virtual bool StartRewardedVideoFlow(const TowerRewardedVideoFlowData& flow) = 0;
    // The banner ad shows across the top of the match screen now.
    virtual bool IsBannerVisibleNow() = 0;
    // The billboard shows a loaded native advert now.
    virtual bool IsNativeAdShownOnBillboard(int billboardBuildingId) = 0;
};
