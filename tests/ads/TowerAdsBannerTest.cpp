/*
 * Runs the banner through a whole test game with a simulated clock and ad client, and checks when
 * it is built, shown, hidden, given up and measured. Most tests set the client's behaviour first,
 * then open a tower, because the first banner is already built while the tower opens. Time moves
 * in half-second frames, so the expected counts rest on the banner's timers and on the frames
 * needed to act on them.
 */
#include <gtest/gtest.h>

#include "core/TowerCurrentMatch.h"
#include "support/TowerAdsTestGame.h"

namespace {

using State = TowerAdsBannerViewState;
// Used both as the frame length and as the step of the waiting loops.
constexpr double HALF_SECOND = 0.5;

// A live tower with the banner checked every half second.
TowerCurrentMatch& OpenTower(TowerAdsTestGame& t) {
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1);
    // Four frames, enough for a banner to be built and loaded, or to fail once and be built again.
    t.AdvanceFrames(2.0, HALF_SECOND);
    return m;
}

}  // namespace

TEST(TowerAdsBanner, ALoadedBannerShowsWithinASecondOfBeingBuilt) {
    TowerAdsTestGame t;
    OpenTower(t);
    const TowerAdsBanner& banner = t.ads.Banner();
    ASSERT_EQ(banner.State(), State::BANNER_BUILT_AND_VISIBLE);
    EXPECT_EQ(banner.BuildCount(), 1);
    EXPECT_TRUE(t.ads.IsBannerVisibleNow());
    EXPECT_TRUE(t.client.IsBannerShown());
    const TowerBannerNow now = t.ads.GetBannerNow();
    EXPECT_EQ(now.creative.title.textKey, "ADVERT_HOUSE_BANNER_TITLE") << "the house banner's text is a key";
    // 50 units of a 420 dpi screen; the strip is the banner alone without a safe-area inset.
    EXPECT_FLOAT_EQ(now.heightPixels, 50.0f * 420.0f / 160.0f);
    // 50 units at 420 dpi are 131.25 px, about 6.8 % of the 1920 px height.
    EXPECT_FLOAT_EQ(now.heightFactor, now.heightPixels / 1920.0f);
}

TEST(TowerAdsBanner, ABannerThatNeverLoadsIsRebuiltEvery20Seconds) {
    TowerAdsTestGame t;
    // Must come before OpenTower, or the first banner would load.
    t.client.SetFill(TowerAdKind::BANNER, TowerLocalAdFillMode::NEVER);
    OpenTower(t);
    const TowerAdsBanner& banner = t.ads.Banner();
    ASSERT_EQ(banner.State(), State::BUILDING_BANNER);
    const int firstView = banner.ViewId();
    const float builtAt = banner.LastBuildStartTime();
    // Until 20 s have passed the view is waited for; the check after gives it up, the next builds anew.
    while (t.clock.GetRealtimeSinceStartup() < builtAt + 20.0f) {
        // Checked before each step, so the view is compared only while its 20 s are still running.
        ASSERT_EQ(banner.ViewId(), firstView) << "at " << t.clock.GetRealtimeSinceStartup();
        t.AdvanceFrames(HALF_SECOND, HALF_SECOND);
    }
    // Two frames: one to give the view up and one to build its successor.
    t.AdvanceFrames(1.0, HALF_SECOND);
    EXPECT_EQ(banner.BuildCount(), 2);
    EXPECT_NE(banner.ViewId(), firstView);
    EXPECT_EQ(banner.State(), State::BUILDING_BANNER);
    // The second view's 20 s, plus the second needed to give it up and build the third.
    t.AdvanceFrames(21.0, HALF_SECOND);
    EXPECT_EQ(banner.BuildCount(), 3) << "and again 21 s later";
    EXPECT_FALSE(t.ads.IsBannerVisibleNow());
}

TEST(TowerAdsBanner, ABannerThatFailsToLoadIsRebuiltAtOnce) {
    TowerAdsTestGame t;
    // Only one load fails, so the second build within OpenTower's two seconds succeeds.
    t.client.FailNextLoad(TowerAdKind::BANNER);
    OpenTower(t);
    // Built, failed at the next half second, given up at the check after, built again and shown.
    EXPECT_EQ(t.ads.Banner().BuildCount(), 2);
    EXPECT_EQ(t.ads.Banner().State(), State::BANNER_BUILT_AND_VISIBLE);
}

TEST(TowerAdsBanner, SwitchedOffItHidesWithinFiveMinutesOfShowingAndIsDestroyedAfter) {
    struct Case {
        double shownSeconds;
        State afterSwitchingOff;
    };
    // The limit is 300 s of showing: 120 s lies below it, so the view is kept hidden, while 360 s
    // lies above it, so the view is destroyed. Each case starts a new game, so no shown time
    // carries over.
    const Case cases[] = {{120.0, State::BANNER_BUILT_BUT_HIDDEN}, {360.0, State::NOT_CREATED}};
    for (const Case& c : cases) {
        TowerAdsTestGame t;
        TowerCurrentMatch& m = OpenTower(t);
        t.AdvanceFrames(c.shownSeconds, HALF_SECOND);
        m.Notifications().isBannerToggleEnabled = false;
        t.AdvanceFrames(1.0, HALF_SECOND);
        EXPECT_EQ(t.ads.Banner().State(), c.afterSwitchingOff) << c.shownSeconds;
        EXPECT_FALSE(t.ads.IsBannerVisibleNow());
        EXPECT_FALSE(t.client.IsBannerShown());
        m.Notifications().isBannerToggleEnabled = true;
        // Two seconds cover both cases, including the one where the banner has to be built and
        // loaded afresh.
        t.AdvanceFrames(2.0, HALF_SECOND);
        EXPECT_TRUE(t.ads.IsBannerVisibleNow()) << "switched on again it shows";
    }
}

TEST(TowerAdsBanner, NoBannerWhileTheTutorialRunsOrWithoutALiveTower) {
    TowerAdsTestGame t;
    t.StartOnCityScreen();
    t.AdvanceFrames(5.0, HALF_SECOND);
    EXPECT_EQ(t.ads.Banner().BuildCount(), 0) << "the city screen shows no banner";
    // Set before the tower opens, so that the tutorial is the only thing holding the banner back
    // once there is a live tower.
    t.fakeTutorial.isEnabled = true;
    OpenTower(t);
    EXPECT_EQ(t.ads.Banner().BuildCount(), 0);
    EXPECT_FALSE(t.ads.IsBannerVisibleNow());
    EXPECT_EQ(t.ads.GetCurrentBannerHeightFactor(), 0.0f) << "the top strip leaves no room for it";
    // The same match goes on: the end of the tutorial alone brings the banner, with no new tower
    // opened.
    t.fakeTutorial.isEnabled = false;
    t.AdvanceFrames(2.0, HALF_SECOND);
    EXPECT_TRUE(t.ads.IsBannerVisibleNow());
}

TEST(TowerAdsBanner, DestroyingFailuresAreReportedAndTheGameGoesOn) {
    TowerAdsTestGame t;
    t.client.SetFill(TowerAdKind::BANNER, TowerLocalAdFillMode::NEVER);
    t.client.isFailingDestroy = true;
    OpenTower(t);
    // Long enough for one view to pass its 20 s and be destroyed, too short for the second to do
    // so, hence one report and two builds.
    t.AdvanceFrames(22.0, HALF_SECOND);
    EXPECT_EQ(t.CountAnalytics("ERROR__ERROR_DESTROYING_BANNER"), 1);
    EXPECT_EQ(t.ads.Banner().BuildCount(), 2);
}

TEST(TowerAdsBanner, TheLeaderboardIsChosenOnScreensWideAndTallEnough) {
    struct Case {
        int width;
        int height;
        float dpi;
        TowerBannerSize size;
    };
    // A leaderboard is 728 by 90 units. At 320 dpi that is 1456 by 180 px, and the height may take
    // up at most 12 % of the screen: 1500 px allows exactly 180, 1499 only 179.88. Both limits
    // include the exact value.
    const Case cases[] = {
        {1080, 1920, 420.0f, TowerBannerSize::STANDARD_BANNER},  // 728 units are 1911 px
        {1536, 2048, 160.0f, TowerBannerSize::LEADERBOARD},
        {1456, 1500, 320.0f, TowerBannerSize::LEADERBOARD},      // 12 % of the height is exactly 180 px
        {1456, 1499, 320.0f, TowerBannerSize::STANDARD_BANNER},  // ... and here 179 px
        {1455, 2048, 320.0f, TowerBannerSize::STANDARD_BANNER},  // a pixel too narrow
    };
    for (const Case& c : cases) {
        TowerAdScreenMetrics screen;
        screen.widthPixels = c.width;
        screen.heightPixels = c.height;
        screen.dpi = c.dpi;
        EXPECT_EQ(TowerAdsBanner::ChooseSize(screen), c.size) << c.width << "x" << c.height << " " << c.dpi;
    }
}

TEST(TowerAdsBanner, TheStripHeightAddsTheSafeAreaAndFallsBackWithoutAView) {
    TowerAdsTestGame t;
    TowerAdScreenMetrics screen;
    screen.heightPixels = 2000;
    screen.widthPixels = 1000;
    screen.dpi = 320.0f;
    screen.safeAreaTopInsetPixels = 60;
    // Screen and client get the same density before the tower opens, so the strip and the banner
    // view are measured alike.
    t.ads.SetScreenMetrics(screen);
    t.client.SetScreenDpi(320.0f);
    t.client.SetFill(TowerAdKind::BANNER, TowerLocalAdFillMode::NEVER);
    OpenTower(t);
    // Built but not loaded: the view's height is unknown, so the last known share (7 %) stands.
    EXPECT_FLOAT_EQ(t.ads.GetCachedBannerHeightPixels(), 0.07f * 2000.0f);
    t.client.SetFill(TowerAdKind::BANNER, TowerLocalAdFillMode::ALWAYS);
    // The view already waiting has to run out its 20 s first; the rest is for building and loading
    // the next one.
    t.AdvanceFrames(24.0, HALF_SECOND);
    ASSERT_TRUE(t.ads.IsBannerVisibleNow());
    // At 1000 px wide the standard size is chosen: 50 units at 320 dpi are 100 px, and the inset
    // adds 60. The share is then 160 / 2000 = 0.08.
    EXPECT_FLOAT_EQ(t.ads.GetCachedBannerHeightPixels(), 100.0f + 60.0f);
    EXPECT_FLOAT_EQ(t.ads.GetCurrentBannerHeightFactor(), 160.0f / 2000.0f);
}
