#pragma once

#include <optional>

#include "ads/ITowerAdNetworkListener.h"
#include "ads/ITowerAdsPresentation.h"
#include "ads/TowerAdCallbackQueue.h"
#include "ads/TowerAdUnitIds.h"
#include "ads/TowerAdsBanner.h"
#include "ads/TowerAdsContext.h"
#include "ads/TowerAdsInterstitials.h"
#include "ads/TowerAdsNativeSlots.h"
#include "ads/TowerAdsRewardedVideo.h"
#include "core/ITowerAdsPort.h"

class ITowerAdNetworkClient;
class ITowerRealTimeClock;
class TowerGameManager;

// The game's adverts through an ad-network client: the banner, the interstitials, the rewarded videos
// with their rewards and the native adverts on billboards, each with its own timers. The network's
// reports are queued and acted on in UpdateAds, on the main thread; every effect on the game (a
// reward paid, a banner shown) happens there.
//
// The owner makes it before the game (it is one of the game's ports) and attaches it afterwards.
class TowerAdsManager final : public ITowerAdsPort,
                              public ITowerAdsPresentation,
                              public ITowerAdNetworkListener {
  public:
    TowerAdsManager(ITowerAdNetworkClient& client, TowerAdUnitIds units, ITowerRealTimeClock& realTime);
    ~TowerAdsManager() override;
    TowerAdsManager(const TowerAdsManager&) = delete;
    TowerAdsManager& operator=(const TowerAdsManager&) = delete;

    void Attach(TowerGameManager& game);

    // --- ITowerAdsPort ---
    void InitializeOnScreenStart() override;
    void UpdateAds() override;
    bool HasRewardedVideoLoaded() override;
    bool StartRewardedVideoFlow(const TowerRewardedVideoFlowData& flow) override;
    bool IsBannerVisibleNow() override;
    bool IsNativeAdShownOnBillboard(int billboardBuildingId) override;

    // --- ITowerAdsPresentation ---
    void SetScreenMetrics(const TowerAdScreenMetrics& metrics) override;
    TowerBannerNow GetBannerNow() override;
    std::optional<TowerNativeAdvertNow> GetNativeOfBillboard(int billboardBuildingId) const override;
    std::optional<TowerFullScreenAdvertNow> GetFullScreenAdvertNow() override;
    bool SkipVideo() override;
    bool FinishVideo() override;
    bool CloseInterstitial() override;
    bool OnPointThatCanShowInterstitialMidGame() override;
    void OnNativeIncomeCollected() override;

    // A match exists and is live, the tutorial does not run and the match's banner switch is on.
    bool ShouldBannerBeVisibleNow();
    float GetCachedBannerHeightPixels();
    float GetCurrentBannerHeightFactor();

    bool IsInitialized() const { return isInitialized; }
    const TowerAdsBanner& Banner() const { return *banner; }
    const TowerAdsInterstitials& Interstitials() const { return *interstitials; }
    const TowerAdsRewardedVideo& RewardedVideo() const { return *rewarded; }

    // --- ITowerAdNetworkListener (any thread) ---
    void OnBannerLoaded(int bannerId) override;
    void OnBannerFailedToLoad(int bannerId) override;
    void OnInterstitialFailedToLoad(int interstitialId) override;
    void OnRewardedVideoLoaded() override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoOpening() override;
    void OnRewardedVideoStarted() override;
    void OnRewardedVideoRewarded() override;
    void OnRewardedVideoClosed() override;
    void OnRewardedVideoLeftApplication() override;
    void OnNativeAdLoaded(int requestId, const TowerAdvertCreative& creative) override;
    void OnNativeAdFailedToLoad(int requestId) override;

  private:
    void ActOnReportedCallbacks();
    TowerGameManager& Game();

    ITowerAdNetworkClient& client;
    TowerAdUnitIds units;
    float createdAtSeconds;
    TowerGameManager* game = nullptr;
    std::optional<TowerAdsContext> context;
    std::optional<TowerAdsBanner> banner;
    std::optional<TowerAdsInterstitials> interstitials;
    std::optional<TowerAdsRewardedVideo> rewarded;
    std::optional<TowerAdsNativeSlots> natives;
    TowerAdCallbackQueue reported;
    TowerAdScreenMetrics screenMetrics;
    bool isInitialized = false;
};
