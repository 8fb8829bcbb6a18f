/*
 * Runs the banner as a state machine driven by polling. Update is told whether the banner should
 * show and takes at most one step per check: build, wait for the load, hide, show, and later hide
 * or destroy. The network's reports do not touch the view; they change the state and timers so
 * that the next check acts. The height getters share a cached reading and a last known factor that
 * outlives the view, so the strip keeps its size while a banner is rebuilt.
 */
#include "ads/TowerAdsBanner.h"

#include <algorithm>
#include <cmath>

#include "ads/ITowerAdNetworkClient.h"
#include "ads/TowerAdsContext.h"

namespace {

using State = TowerAdsBannerViewState;

// A timer set here makes the next check act at once.
constexpr float LONG_AGO = -99.0f;

}  // namespace

TowerAdsBanner::TowerAdsBanner(TowerAdsContext& c) : context(c) {}

// Both limits must hold for the larger size. At 420 dpi a 1080-pixel width is about 411 dp, so a
// leaderboard wider than that gives way to the standard banner.
TowerBannerSize TowerAdsBanner::ChooseSize(const TowerAdScreenMetrics& screen) {
    const bool isWideEnough = screen.DpToPixels(TowerBannerSizeMethods::LEADERBOARD_WIDTH_DP) <=
                              static_cast<float>(screen.widthPixels);
    const bool isTallEnough =
        std::floor(static_cast<float>(screen.heightPixels) * LEADERBOARD_SHARE_OF_HEIGHT) >=
        screen.DpToPixels(TowerBannerSizeMethods::LEADERBOARD_HEIGHT_DP);
    return isWideEnough && isTallEnough ? TowerBannerSize::LEADERBOARD : TowerBannerSize::STANDARD_BANNER;
}

void TowerAdsBanner::Update(bool shouldBeVisible) {
    const float now = context.Now();
    if (now - lastCheckShowHideBannerTime < CHECK_EVERY_SECONDS) {
        return;
    }
    lastCheckShowHideBannerTime = now;
    // A banner still being built or loaded is left alone while it is not wanted; the next check
    // that wants it picks it up.
    if (!shouldBeVisible) {
        if (bannerViewState == State::BANNER_BUILT_AND_VISIBLE) {
            // Measured from the last ShowBanner call: a recently shown view is kept for reuse, an
            // older one is dropped so the next show requests a new banner.
            if (now - lastBannerShownTime < HIDE_INSTEAD_OF_DESTROY_SECONDS) {
                context.client.HideBanner(bannerViewId);
                bannerViewState = State::BANNER_BUILT_BUT_HIDDEN;
            } else {
                Destroy();
            }
        }
        return;
    }
    switch (bannerViewState) {
        case State::NOT_CREATED:
            Build(now);
            return;
        case State::BUILDING_BANNER:
            // Destroying returns to NOT_CREATED, so the retry starts one check later.
            if (now - lastStartBuildingBannerTime > BUILD_TIMEOUT_SECONDS) {
                Destroy();
            }
            return;
        case State::BANNER_FINISHING_LOAD:
            context.client.HideBanner(bannerViewId);
            bannerViewState = State::BANNER_BUILT_BUT_HIDDEN;
            return;
        case State::BANNER_BUILT_BUT_HIDDEN:
            context.client.ShowBanner(bannerViewId);
            lastBannerShownTime = now;
            bannerViewState = State::BANNER_BUILT_AND_VISIBLE;
            return;
        case State::BANNER_BUILT_AND_VISIBLE:
            return;
    }
}

void TowerAdsBanner::Build(float now) {
    if (bannerViewId != 0) {
        context.ReportError("ERROR_BANNER_STATE_INVALID_BUILD");
    }
    bannerViewState = State::BUILDING_BANNER;
    lastStartBuildingBannerTime = now;
    isCurrentBannerLoaded = false;
    currentBannerSize = ChooseSize(screenMetrics);
    // The id must be stored before the load's report is handled, or OnLoaded would ignore it as
    // stale.
    bannerViewId = context.client.CreateBanner(context.units.bannerUnitId, currentBannerSize);
    ++buildCount;
    context.client.LoadBanner(bannerViewId);
}

void TowerAdsBanner::Destroy() {
    if (bannerViewId == 0) {
        context.ReportError("ERROR_BANNER_STATE_INVALID_DESTROY");
    }
    bannerViewState = State::NOT_CREATED;
    isCurrentBannerLoaded = false;
    const int destroyed = bannerViewId;
    // Forgotten first: whatever the view reports from now on is a stale report and is ignored.
    bannerViewId = 0;
    // Only the pixel reading is dropped; lastValidBannerHeightFactor stays for the time without a
    // view.
    lastReadBannerHeightTime = LONG_AGO;
    lastReadBannerHeightValuePixels = LONG_AGO;
    if (destroyed != 0) {
        context.client.HideBanner(destroyed);
        if (!context.client.DestroyBanner(destroyed)) {
            context.ReportError("ERROR_DESTROYING_BANNER");
        }
    }
}

void TowerAdsBanner::OnLoaded(int bannerId) {
    // The zero test matters after Destroy, when a report with id 0 would otherwise match.
    if (bannerId != bannerViewId || bannerViewId == 0) {
        return;
    }
    isCurrentBannerLoaded = true;
    if (bannerViewState == State::BUILDING_BANNER) {
        bannerViewState = State::BANNER_FINISHING_LOAD;
        lastCheckShowHideBannerTime = LONG_AGO;
    }
}

void TowerAdsBanner::OnFailedToLoad(int bannerId) {
    if (bannerId != bannerViewId || bannerViewId == 0) {
        return;
    }
    if (bannerViewState == State::BUILDING_BANNER) {
        // The next check gives up on this view at once, and the one after builds a new one.
        lastStartBuildingBannerTime = LONG_AGO;
    }
}

float TowerAdsBanner::GetCachedBannerHeightPixels(bool shouldBeVisible, const TowerAdScreenMetrics& screen) {
    if (!shouldBeVisible) {
        return 0.0f;
    }
    const auto screenHeight = static_cast<float>(screen.heightPixels);
    if (bannerViewId == 0) {
        return lastValidBannerHeightFactor * screenHeight;
    }
    const float now = context.Now();
    // The second test rejects the LONG_AGO marker and heights under one pixel.
    if (now - lastReadBannerHeightTime < HEIGHT_READ_VALID_SECONDS &&
        lastReadBannerHeightValuePixels >= 1.0f) {
        return lastReadBannerHeightValuePixels;
    }
    const float height = context.client.GetBannerHeightPixels(bannerViewId);
    if (height > 0.0f) {
        // A 150-pixel banner with a 42-pixel inset gives 192 pixels, a factor of 0.1 on a
        // 1920-pixel screen.
        const float withInset = height + static_cast<float>(screen.safeAreaTopInsetPixels);
        lastReadBannerHeightValuePixels = withInset;
        lastReadBannerHeightTime = now;
        lastValidBannerHeightFactor = withInset / screenHeight;
        return withInset;
    }
    lastReadBannerHeightTime = LONG_AGO;
    lastReadBannerHeightValuePixels = LONG_AGO;
    if (lastValidBannerHeightFactor <= 0.0f) {
        lastValidBannerHeightFactor = FALLBACK_HEIGHT_FACTOR;
    }
    return lastValidBannerHeightFactor * screenHeight;
}

float TowerAdsBanner::GetCurrentBannerHeightFactor(bool shouldBeVisible, const TowerAdScreenMetrics& screen) {
    if (!shouldBeVisible) {
        return 0.0f;
    }
    if (bannerViewId == 0) {
        return lastValidBannerHeightFactor;
    }
    const float pixels = GetCachedBannerHeightPixels(true, screen);
    const float factor =
        (pixels + static_cast<float>(currentBannerPadding)) / static_cast<float>(screen.heightPixels);
    if (pixels > 0.0f) {
        // Replaces the factor stored by the pixel getter with one that includes the padding. The
        // minimum applies to the returned value only, not to the stored one.
        lastValidBannerHeightFactor = factor;
        return std::max(factor, MINIMUM_HEIGHT_FACTOR);
    }
    return std::max(factor, lastValidBannerHeightFactor);
}
