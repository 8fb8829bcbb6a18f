#pragma once

#include <optional>
#include <string>

#include "ads/ITowerAdNetworkListener.h"
#include "ads/TowerAdKind.h"
#include "ads/TowerAdvertCreative.h"
#include "ads/TowerBannerSize.h"

// A full-screen advert the game draws itself (a house advert), showing now.
struct TowerHouseAdvertShowing {
    TowerAdKind kind = TowerAdKind::INTERSTITIAL;  // INTERSTITIAL or REWARDED_VIDEO
    TowerAdvertCreative creative;
    // A video's countdown: the seconds until its reward is earned, and whether it is.
    float videoSecondsLeft = 0.0f;
    bool isRewardEarned = false;
};

// The port an ad network plugs into: the local house-advert client of desktop builds and tests, or an
// ad SDK of a phone build. The ads manager alone calls it, always on the main thread; the network
// answers through the listener given at initialisation. Ids are the client's own, above 0.
class ITowerAdNetworkClient {
  public:
    virtual ~ITowerAdNetworkClient() = default;

    // False when the network cannot start; the game goes on, and loads then simply never fill.
    virtual bool Initialize(const std::string& applicationId, ITowerAdNetworkListener& listener) = 0;
    // Once per frame before the manager's own update: a client that delivers on a timer does it here.
    virtual void Update() {}

    // The banner: one view at a time, across the top of the screen, hidden until shown.
    virtual int CreateBanner(const std::string& unitId, TowerBannerSize size) = 0;
    virtual void LoadBanner(int bannerId) = 0;
    virtual void ShowBanner(int bannerId) = 0;
    virtual void HideBanner(int bannerId) = 0;
    // False when the view could not be destroyed (it is forgotten all the same).
    virtual bool DestroyBanner(int bannerId) = 0;
    // The view's height in pixels; 0 while it is not known.
    virtual float GetBannerHeightPixels(int bannerId) = 0;
    virtual TowerAdvertCreative GetBannerCreative(int bannerId) = 0;

    // Interstitials: each is loaded once and shown once; only a failed load is reported.
    virtual int CreateInterstitial(const std::string& unitId) = 0;
    virtual void LoadInterstitial(int interstitialId) = 0;
    virtual bool IsInterstitialLoaded(int interstitialId) = 0;
    virtual void ShowInterstitial(int interstitialId) = 0;
    virtual bool DestroyInterstitial(int interstitialId) = 0;

    // The rewarded video: one at a time, reported through every callback of the listener.
    virtual void LoadRewardedVideo(const std::string& unitId) = 0;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual void ShowRewardedVideo() = 0;

    // Native adverts for billboards: each request answered once, with its texts or a failure.
    virtual void LoadNativeAd(int requestId, const std::string& unitId) = 0;
    virtual void DestroyNativeAd(int requestId) = 0;

    // Adverts the game draws itself: the one showing full screen now, and the buttons of its screen
    // (the video's skip before its reward, its finish after, the interstitial's close). A network that
    // draws its own adverts keeps these as they are: nothing shows and the buttons do nothing.
    virtual std::optional<TowerHouseAdvertShowing> GetHouseAdvertShowing() { return std::nullopt; }
    virtual bool SkipHouseVideo() { return false; }
    virtual bool FinishHouseVideo() { return false; }
    virtual bool CloseHouseInterstitial() { return false; }
};
