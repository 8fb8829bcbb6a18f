/*
 * Checks the timing of full-screen adverts between play: when one is loaded ahead, when a request
 * to show it is granted, and when a shown one is disposed of. Each test moves a simulated clock to
 * absolute times and asks at chosen moments, mostly just before and exactly at a limit. The clock
 * runs on through a test, so the times have to rise.
 */
#include <gtest/gtest.h>

#include "support/TowerAdsTestGame.h"

namespace {

// Frames a second apart on the city screen: interstitials need no open tower.
void AdvanceTo(TowerAdsTestGame& t, double second) {
    // The argument is a point in time, not a span; a time already reached runs no frame.
    while (t.clock.GetRealtimeSinceStartup() < second) {
        t.clock.Advance(1.0);
        t.Frame();
    }
}

}  // namespace

TEST(TowerAdsInterstitials, TheFirstComesNoEarlierThan1230SecondsAndTheNextNoEarlierThan1500After) {
    TowerAdsTestGame t;
    t.StartOnCityScreen();
    const TowerAdsInterstitials& interstitials = t.ads.Interstitials();
    AdvanceTo(t, 30.0);
    // An id of 0 stands for an empty slot.
    EXPECT_NE(interstitials.SlotInterstitialId(TowerInterstitialPoint::MATCH_IDLE), 0)
        << "one is loaded ahead 23.21 s after the start";
    // Panels opened ten minutes apart: the first of the run is due only at 1230 s.
    for (const double second : {600.0, 1200.0, 1229.0}) {
        AdvanceTo(t, second);
        EXPECT_FALSE(t.ads.OnPointThatCanShowInterstitialMidGame()) << second;
    }
    AdvanceTo(t, 1230.0);
    EXPECT_TRUE(t.ads.OnPointThatCanShowInterstitialMidGame());
    // The three refused requests before it left no event; only the granted one counts.
    EXPECT_EQ(t.CountAnalytics("SHOW_INTERSTITIAL_MATCH_IDLE"), 1);
    const std::optional<TowerFullScreenAdvertNow> shown = t.ads.GetFullScreenAdvertNow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, TowerAdKind::INTERSTITIAL);
    EXPECT_TRUE(shown->isDrawnByGame && shown->canClose);
    EXPECT_TRUE(t.ads.CloseInterstitial());
    EXPECT_FALSE(t.ads.GetFullScreenAdvertNow());

    // The wait counts from the showing at 1230 s: 1830 is 600 s later, 2729 is 1499 s later, and
    // 2730 completes the 1500.
    for (const double second : {1830.0, 2729.0}) {
        AdvanceTo(t, second);
        EXPECT_FALSE(t.ads.OnPointThatCanShowInterstitialMidGame()) << second;
    }
    AdvanceTo(t, 2730.0);
    EXPECT_TRUE(t.ads.OnPointThatCanShowInterstitialMidGame());
    EXPECT_EQ(t.CountAnalytics("SHOW_INTERSTITIAL_MATCH_IDLE"), 2);
}

TEST(TowerAdsInterstitials, AFailedLoadFreesItsSlotSoTheNextLoadCanFillIt) {
    TowerAdsTestGame t;
    // Set before the ads start, so that it hits the first load, about 23 s in.
    t.client.FailNextLoad(TowerAdKind::INTERSTITIAL);
    t.StartOnCityScreen();
    const TowerAdsInterstitials& interstitials = t.ads.Interstitials();
    AdvanceTo(t, 25.0);
    EXPECT_EQ(interstitials.SlotInterstitialId(TowerInterstitialPoint::MATCH_IDLE), 0)
        << "the failed advert does not keep its slot";
    AdvanceTo(t, 50.0);
    EXPECT_NE(interstitials.SlotInterstitialId(TowerInterstitialPoint::MATCH_IDLE), 0)
        << "the next load fills it";
    AdvanceTo(t, 1230.0);
    // The failed load does not push back the first showing: 1230 s still holds.
    EXPECT_TRUE(t.ads.OnPointThatCanShowInterstitialMidGame());
}

TEST(TowerAdsInterstitials, AShownOneIsDisposedOf300SecondsLaterAndAFailureIsReported) {
    TowerAdsTestGame t;
    t.client.isFailingDestroy = true;
    t.StartOnCityScreen();
    AdvanceTo(t, 1230.0);
    ASSERT_TRUE(t.ads.OnPointThatCanShowInterstitialMidGame());
    const TowerAdsInterstitials& interstitials = t.ads.Interstitials();
    // The advert is queued for deletion as soon as it shows, without having been closed.
    EXPECT_EQ(interstitials.PendingDeleteCount(), 1);
    AdvanceTo(t, 1529.0);
    EXPECT_EQ(interstitials.PendingDeleteCount(), 1);
    // 1230 + 300 = 1530. The queue empties although destroying fails, so the advert is reported
    // once and not tried again.
    AdvanceTo(t, 1530.0);
    EXPECT_EQ(interstitials.PendingDeleteCount(), 0);
    // The event's name is cut to 30 characters, as every name longer than 32.
    EXPECT_EQ(t.CountAnalytics("ERROR__ERROR_DELETING_OLD_INTE"), 1);
}

TEST(TowerAdsInterstitials, NothingShowsBeforeTheAdsStartOrWithoutALoadedOne) {
    TowerAdsTestGame t;
    t.client.SetFill(TowerAdKind::INTERSTITIAL, TowerLocalAdFillMode::NEVER);
    // Past the 1230 s limit, so the refusal here is not a matter of waiting time.
    AdvanceTo(t, 1300.0);
    EXPECT_FALSE(t.ads.OnPointThatCanShowInterstitialMidGame()) << "the ads start at the first screen";
    t.StartOnCityScreen();
    AdvanceTo(t, 1400.0);
    EXPECT_FALSE(t.ads.OnPointThatCanShowInterstitialMidGame()) << "none ever loaded";
    EXPECT_EQ(t.CountAnalytics("SHOW_INTERSTITIAL_MATCH_IDLE"), 0);
}
