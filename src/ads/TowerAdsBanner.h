#pragma once

#include "ads/TowerAdScreenMetrics.h"
#include "ads/TowerAdStates.h"
#include "ads/TowerBannerSize.h"

struct TowerAdsContext;

// The banner across the top of the match screen: built, loaded, shown and hidden by a small state
// machine checked every half second, rebuilt when it does not load within 20 s, and destroyed when it
// has been shown for five minutes and should go, so that the next one is fresh.
class TowerAdsBanner {
  public:
    static constexpr float CHECK_EVERY_SECONDS = 0.5f;
    static constexpr float BUILD_TIMEOUT_SECONDS = 20.0f;
    static constexpr float HIDE_INSTEAD_OF_DESTROY_SECONDS = 300.0f;
    static constexpr float HEIGHT_READ_VALID_SECONDS = 57.0f;
    static constexpr float INITIAL_HEIGHT_FACTOR = 0.07f;
    static constexpr float FALLBACK_HEIGHT_FACTOR = 0.06f;
    static constexpr float MINIMUM_HEIGHT_FACTOR = 0.05f;
    static constexpr float LEADERBOARD_SHARE_OF_HEIGHT = 0.12f;

    explicit TowerAdsBanner(TowerAdsContext& context);

    // The state machine, at most every half second.
    void Update(bool shouldBeVisible);
    void OnLoaded(int bannerId);
    void OnFailedToLoad(int bannerId);

    TowerAdsBannerViewState State() const { return bannerViewState; }
    int ViewId() const { return bannerViewId; }
    bool IsLoaded() const { return isCurrentBannerLoaded; }
    TowerBannerSize Size() const { return currentBannerSize; }
    int BuildCount() const { return buildCount; }
    float LastBuildStartTime() const { return lastStartBuildingBannerTime; }
    float GetCachedBannerHeightPixels(bool shouldBeVisible, const TowerAdScreenMetrics& screen);
    float GetCurrentBannerHeightFactor(bool shouldBeVisible, const TowerAdScreenMetrics& screen);
    // The leaderboard when the screen is at least 728 units wide and 12 % of its height is 90 units.
    static TowerBannerSize ChooseSize(const TowerAdScreenMetrics& screen);

    TowerAdScreenMetrics screenMetrics;

  private:
    void Build(float now);
    void Destroy();

    TowerAdsContext& context;
    TowerAdsBannerViewState bannerViewState = TowerAdsBannerViewState::NOT_CREATED;
    int bannerViewId = 0;
    TowerBannerSize currentBannerSize = TowerBannerSize::STANDARD_BANNER;
    bool isCurrentBannerLoaded = false;
    float lastStartBuildingBannerTime = 0.0f;
    float lastBannerShownTime = -999.0f;
    float lastCheckShowHideBannerTime = 0.0f;
    int currentBannerPadding = 0;
    float lastValidBannerHeightFactor = INITIAL_HEIGHT_FACTOR;
    float lastReadBannerHeightTime = -99.0f;
    float lastReadBannerHeightValuePixels = -99.0f;
    int buildCount = 0;
};
