#pragma once

// What the match's rules ask of the adverts: whether one is there to offer, to show or to earn.
class ITowerAdsPort {
  public:
    virtual ~ITowerAdsPort() = default;
    virtual bool HasRewardedVideoLoaded() = 0;
    // The banner ad shows across the top of the match screen now.
    virtual bool IsBannerVisibleNow() = 0;
    // The billboard shows a loaded native advert now.
    virtual bool IsNativeAdShownOnBillboard(int billboardBuildingId) = 0;
};
