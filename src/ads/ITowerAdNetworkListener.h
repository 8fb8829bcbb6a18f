#pragma once

#include "ads/TowerAdvertCreative.h"

// What an ad network reports back. A network may call these from any thread at any time; the ads
// manager only queues them and acts on them in its next frame update, on the main thread.
class ITowerAdNetworkListener {
  public:
    virtual ~ITowerAdNetworkListener() = default;
    virtual void OnBannerLoaded(int bannerId) = 0;
    virtual void OnBannerFailedToLoad(int bannerId) = 0;
    virtual void OnInterstitialFailedToLoad(int interstitialId) = 0;
    virtual void OnRewardedVideoLoaded() = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoOpening() = 0;
    virtual void OnRewardedVideoStarted() = 0;
    // The viewer watched long enough to earn the reward (before or with the video's close).
    virtual void OnRewardedVideoRewarded() = 0;
    virtual void OnRewardedVideoClosed() = 0;
    virtual void OnRewardedVideoLeftApplication() = 0;
    virtual void OnNativeAdLoaded(int requestId, const TowerAdvertCreative& creative) = 0;
    virtual void OnNativeAdFailedToLoad(int requestId) = 0;
};
