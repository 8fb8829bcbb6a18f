/*
 * Owns the four kinds of advert and drives them from one update per frame. Attach builds them
 * around a shared context, InitializeOnScreenStart starts the network client, and from then on
 * UpdateAds does the work. The client's reports go into a queue, and the next update hands them to
 * the part concerned before the timers run. The presentation calls read the state of those parts
 * and answer with empty or zero values while there is nothing to show.
 */
#include "ads/TowerAdsManager.h"

#include <cmath>

#include "ads/ITowerAdNetworkClient.h"
#include "ads/TowerAdvertPlainText.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "platform/TowerClocks.h"

namespace {
using Event = TowerAdCallback::Event;
}  // namespace

// The creation time is taken here rather than in Attach, since the spacing of interstitials counts
// from it.
TowerAdsManager::TowerAdsManager(ITowerAdNetworkClient& c, TowerAdUnitIds u, ITowerRealTimeClock& realTime)
    : client(c), units(std::move(u)), createdAtSeconds(realTime.GetRealtimeSinceStartup()) {}

TowerAdsManager::~TowerAdsManager() = default;

// The context comes first because each part is constructed with a reference to it, and it must
// stay in place as long as they live. Screen metrics set before this call are handed to the new
// banner here.
void TowerAdsManager::Attach(TowerGameManager& attachedGame) {
    game = &attachedGame;
    context.emplace(TowerAdsContext{attachedGame, client, units});
    banner.emplace(*context);
    banner->screenMetrics = screenMetrics;
    interstitials.emplace(*context, createdAtSeconds);
    rewarded.emplace(*context);
    natives.emplace(*context);
}

TowerGameManager& TowerAdsManager::Game() {
    if (game == nullptr) {
        throw TowerError("TowerAdsManager used before it was attached to its game");
    }
    return *game;
}

void TowerAdsManager::InitializeOnScreenStart() {
    if (isInitialized) {
        return;
    }
    // Game() throws when nothing is attached, and it runs before the flag is set, so a start made
    // too early leaves the manager uninitialized and can be repeated after Attach.
    TowerGameManager& g = Game();
    // The flag goes up before the client answers. A refused start is therefore reported once and
    // not repeated, and the updates run all the same.
    isInitialized = true;
    if (!client.Initialize(units.applicationId, *this)) {
        g.ReportError("ERROR_INITIALIZING_ADS");
    }
}

// Being initialized implies being attached, so the parts can be used here without testing them.
// The order matters: the client runs first, its reports are acted on next, and the loaders follow,
// so a video that has just ended can be replaced in the same frame. The reward comes last, when a
// reward and a close from the same batch have both been noted.
void TowerAdsManager::UpdateAds() {
    if (!isInitialized) {
        return;
    }
    client.Update();
    ActOnReportedCallbacks();
    natives->Update(Game().CurrentMatch());
    interstitials->LoadIfNeeded();
    rewarded->LoadIfNeeded();
    interstitials->ClearFrameFlags();
    interstitials->DisposeOfOldOnes();
    banner->Update(ShouldBannerBeVisibleNow());
    rewarded->ApplyPendingReward();
}

// Acts on the queued reports one after another. The banner, interstitial and native handlers get
// the id, by which they can tell a report on a current advert from one on an advert already given
// up; the video handlers take none.
void TowerAdsManager::ActOnReportedCallbacks() {
    for (const TowerAdCallback& c : reported.TakeAll()) {
        switch (c.event) {
            case Event::BANNER_LOADED:
                banner->OnLoaded(c.id);
                break;
            case Event::BANNER_FAILED_TO_LOAD:
                banner->OnFailedToLoad(c.id);
                break;
            case Event::INTERSTITIAL_FAILED_TO_LOAD:
                interstitials->OnFailedToLoad(c.id);
                break;
            case Event::VIDEO_LOADED:
                rewarded->OnLoaded();
                break;
            case Event::VIDEO_FAILED_TO_LOAD:
                rewarded->OnFailedToLoad();
                break;
            // Nothing changes on opening: the state becomes SHOWING_NOW when the game asks for the
            // show, and again when the video reports its start.
            case Event::VIDEO_OPENING:
                break;
            case Event::VIDEO_STARTED:
                rewarded->OnStarted();
                break;
            case Event::VIDEO_REWARDED:
                rewarded->OnRewarded();
                break;
            case Event::VIDEO_CLOSED:
                rewarded->OnClosed();
                break;
            case Event::VIDEO_LEFT_APPLICATION:
                rewarded->OnLeftApplication();
                break;
            case Event::NATIVE_LOADED:
                natives->OnLoaded(c.id, c.creative);
                break;
            case Event::NATIVE_FAILED_TO_LOAD:
                natives->OnFailedToLoad(c.id);
                break;
        }
    }
}

bool TowerAdsManager::ShouldBannerBeVisibleNow() {
    const TowerCurrentMatch* match = game != nullptr ? game->CurrentMatch() : nullptr;
    return match != nullptr && match->isMatchLive && !game->Ports().tutorial.IsTutorialEnabled() &&
           match->Notifications().isBannerToggleEnabled;
}

// Both the wish and the state are needed. The banner's state machine checks every half second, so
// just after a match stops being live the state can still say visible while the wish is already
// false.
bool TowerAdsManager::IsBannerVisibleNow() {
    return banner && ShouldBannerBeVisibleNow() &&
           banner->State() == TowerAdsBannerViewState::BANNER_BUILT_AND_VISIBLE;
}

float TowerAdsManager::GetCachedBannerHeightPixels() {
    return banner ? banner->GetCachedBannerHeightPixels(ShouldBannerBeVisibleNow(), screenMetrics) : 0.0f;
}

float TowerAdsManager::GetCurrentBannerHeightFactor() {
    return banner ? banner->GetCurrentBannerHeightFactor(ShouldBannerBeVisibleNow(), screenMetrics) : 0.0f;
}

bool TowerAdsManager::HasRewardedVideoLoaded() {
    return rewarded && isInitialized && rewarded->HasRewardedVideoLoaded();
}

// Before Attach there is no video part, and before initialization no video is started; either way
// the caller gets false and the flow is not kept.
bool TowerAdsManager::StartRewardedVideoFlow(const TowerRewardedVideoFlowData& flow) {
    return rewarded && isInitialized && rewarded->StartRewardedVideoFlow(flow);
}

// A billboard has a slot while its advert is still loading or has failed, so the creative decides,
// not the slot.
bool TowerAdsManager::IsNativeAdShownOnBillboard(int billboardBuildingId) {
    const std::optional<TowerNativeAdvertNow> native = GetNativeOfBillboard(billboardBuildingId);
    return native && native->creative.has_value();
}

// The manager keeps its own copy because the metrics may arrive before Attach has made the banner.
void TowerAdsManager::SetScreenMetrics(const TowerAdScreenMetrics& metrics) {
    screenMetrics = metrics;
    if (banner) {
        banner->screenMetrics = metrics;
    }
}

TowerBannerNow TowerAdsManager::GetBannerNow() {
    TowerBannerNow now;
    now.isVisible = IsBannerVisibleNow();
    // The heights are asked for even when the banner is not visible; the creative below is fetched
    // from the client just for a visible one.
    now.heightPixels = GetCachedBannerHeightPixels();
    now.heightFactor = GetCurrentBannerHeightFactor();
    if (now.isVisible) {
        now.creative = TowerAdvertPlainText::FromSuppliedCreative(client.GetBannerCreative(banner->ViewId()));
    }
    return now;
}

// The slot is looked up by the open match as well as the building, so a slot left from another
// match is not returned.
std::optional<TowerNativeAdvertNow> TowerAdsManager::GetNativeOfBillboard(int billboardBuildingId) const {
    const TowerCurrentMatch* match = game != nullptr ? game->CurrentMatch() : nullptr;
    if (!natives || match == nullptr) {
        return std::nullopt;
    }
    const TowerNativeAdDataWithBillboardId* slot =
        natives->GetNativeOfBillboard(match->matchId, billboardBuildingId);
    if (slot == nullptr) {
        return std::nullopt;
    }
    return TowerNativeAdvertNow{slot->currentNativeAdsLoadState, slot->currentLoadedNativeAd, slot->revision};
}

// An advert the game must draw itself takes precedence, because it needs a creative and buttons.
// Otherwise a video in SHOWING_NOW is reported by its kind alone, and in every other case there is
// no full-screen advert.
std::optional<TowerFullScreenAdvertNow> TowerAdsManager::GetFullScreenAdvertNow() {
    if (const std::optional<TowerHouseAdvertShowing> house = client.GetHouseAdvertShowing()) {
        TowerFullScreenAdvertNow now;
        now.kind = house->kind;
        now.isDrawnByGame = true;
        now.creative = TowerAdvertPlainText::FromSuppliedCreative(house->creative);
        if (house->kind == TowerAdKind::REWARDED_VIDEO) {
            // Rounding up keeps the countdown from reaching 0 early: 4.2 s left shows as 5, and
            // 0.3 s as 1. Skip and finish exclude each other, with the earned reward switching
            // from the first to the second.
            now.videoSecondsLeft = static_cast<int>(std::ceil(house->videoSecondsLeft));
            now.canSkip = !house->isRewardEarned;
            now.canFinish = house->isRewardEarned;
        } else {
            now.canClose = true;
        }
        return now;
    }
    if (rewarded && rewarded->State() == TowerRewardedVideoLoadState::SHOWING_NOW) {
        // A network's video covers the game by itself.
        TowerFullScreenAdvertNow now;
        now.kind = TowerAdKind::REWARDED_VIDEO;
        return now;
    }
    return std::nullopt;
}

bool TowerAdsManager::SkipVideo() {
    return client.SkipHouseVideo();
}

bool TowerAdsManager::FinishVideo() {
    return client.FinishHouseVideo();
}

bool TowerAdsManager::CloseInterstitial() {
    return client.CloseHouseInterstitial();
}

// True means an interstitial was really shown; a missing part, a spacing not yet over or an advert
// not yet loaded all give false.
bool TowerAdsManager::OnPointThatCanShowInterstitialMidGame() {
    return interstitials && isInitialized && interstitials->ShowAtPoint(TowerInterstitialPoint::MATCH_IDLE);
}

void TowerAdsManager::OnNativeIncomeCollected() {
    if (natives) {
        natives->RedrawAll();
    }
}

// This and the reports below just queue what happened. They can arrive on another thread, so
// touching the parts here would race with UpdateAds.
void TowerAdsManager::OnBannerLoaded(int bannerId) {
    reported.Push({Event::BANNER_LOADED, bannerId, {}});
}

void TowerAdsManager::OnBannerFailedToLoad(int bannerId) {
    reported.Push({Event::BANNER_FAILED_TO_LOAD, bannerId, {}});
}

void TowerAdsManager::OnInterstitialFailedToLoad(int interstitialId) {
    reported.Push({Event::INTERSTITIAL_FAILED_TO_LOAD, interstitialId, {}});
}

// Video reports have no id, so 0 fills its place in the queue entry.
void TowerAdsManager::OnRewardedVideoLoaded() {
    reported.Push({Event::VIDEO_LOADED, 0, {}});
}

void TowerAdsManager::OnRewardedVideoFailedToLoad() {
    reported.Push({Event::VIDEO_FAILED_TO_LOAD, 0, {}});
}

void TowerAdsManager::OnRewardedVideoOpening() {
    reported.Push({Event::VIDEO_OPENING, 0, {}});
}

void TowerAdsManager::OnRewardedVideoStarted() {
    reported.Push({Event::VIDEO_STARTED, 0, {}});
}

void TowerAdsManager::OnRewardedVideoRewarded() {
    reported.Push({Event::VIDEO_REWARDED, 0, {}});
}

void TowerAdsManager::OnRewardedVideoClosed() {
    reported.Push({Event::VIDEO_CLOSED, 0, {}});
}

void TowerAdsManager::OnRewardedVideoLeftApplication() {
    reported.Push({Event::VIDEO_LEFT_APPLICATION, 0, {}});
}

// The one report that carries a creative; the others leave that field empty.
void TowerAdsManager::OnNativeAdLoaded(int requestId, const TowerAdvertCreative& creative) {
    reported.Push({Event::NATIVE_LOADED, requestId, creative});
}

void TowerAdsManager::OnNativeAdFailedToLoad(int requestId) {
    reported.Push({Event::NATIVE_FAILED_TO_LOAD, requestId, {}});
}
