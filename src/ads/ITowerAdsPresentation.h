#pragma once

#include <optional>

#include "ads/TowerAdKind.h"
#include "ads/TowerAdScreenMetrics.h"
#include "ads/TowerAdStates.h"
#include "ads/TowerAdvertCreative.h"

// The banner as the top strip of the match screen draws it.
struct TowerBannerNow {
    bool isVisible = false;
    // The strip's height (banner plus safe-area inset) in pixels and as a share of the screen's height.
    float heightPixels = 0.0f;
    float heightFactor = 0.0f;
    // For a banner the game draws (house banners); a network's banner draws itself.
    TowerAdvertCreative creative;
};

// What one billboard draws inside. Its view redraws when the revision changes.
struct TowerNativeAdvertNow {
    TowerNativeAdsLoadState state = TowerNativeAdsLoadState::NOT_STARTED;
    std::optional<TowerAdvertCreative> creative;
    int revision = 0;
};

// A full-screen advert showing now. The game draws it when isDrawnByGame (house adverts): the video's
// countdown with a skip button until its reward is earned, then a finish button; the interstitial with
// a close button. A network's advert covers the game by itself and needs nothing drawn.
struct TowerFullScreenAdvertNow {
    TowerAdKind kind = TowerAdKind::INTERSTITIAL;
    bool isDrawnByGame = false;
    TowerAdvertCreative creative;
    // The countdown shows whole seconds, rounded up.
    int videoSecondsLeft = 0;
    bool canSkip = false;
    bool canFinish = false;
    bool canClose = false;
};

// What the screens read of the adverts every frame, and the calls they make. Texts a network supplied
// come already made plain; text keys are translated by the screen.
class ITowerAdsPresentation {
  public:
    virtual ~ITowerAdsPresentation() = default;
    virtual void SetScreenMetrics(const TowerAdScreenMetrics& metrics) = 0;
    virtual TowerBannerNow GetBannerNow() = 0;
    // Nothing when the billboard has no slot (a sixth billboard, or one just built).
    virtual std::optional<TowerNativeAdvertNow> GetNativeOfBillboard(int billboardBuildingId) const = 0;
    virtual std::optional<TowerFullScreenAdvertNow> GetFullScreenAdvertNow() = 0;
    // The video screen's skip (pays nothing) and finish (after the countdown) buttons, and the
    // interstitial's close button; false when the button does not apply now.
    virtual bool SkipVideo() = 0;
    virtual bool FinishVideo() = 0;
    virtual bool CloseInterstitial() = 0;
    // A panel opened at which an interstitial may show (settings, quest progress, the building panel
    // on its default tab, a building-information panel not opened by an unlock); true when it showed.
    virtual bool OnPointThatCanShowInterstitialMidGame() = 0;
    // The billboards' income was collected: every billboard draws its advert again.
    virtual void OnNativeIncomeCollected() = 0;
};
