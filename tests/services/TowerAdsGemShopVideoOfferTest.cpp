/*
 * Checks when the gem shop may offer a rewarded video, and that a start is refused under the same
 * conditions. Offer sets the class under test on the local ads client, with the test game's clock
 * driving both, and records the gem count of each start that reaches its callback. The cases move
 * that clock instead of waiting, then compare readiness, the result of the start and the record.
 */
#include "services/TowerAdsGemShopVideoOffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/TowerLocalAdsClient.h"
#include "data/TowerPrefsManager.h"
#include "support/TowerTestGame.h"

namespace {

// The local ads client's first video is there 7 s after the start and stays 55 s of every minute.
struct Offer {
    TowerTestGame t;
    TowerLocalAdsClient ads{t.clock};
    std::vector<int> started;
    bool isStartFailing = false;
    // The callback captures this, so an Offer has to stay where it was built.
    TowerAdsGemShopVideoOffer offer{ads, *t.game, [this](int gems) {
                                        started.push_back(gems);
                                        return !isStartFailing;
                                    }};
};

}  // namespace

TEST(TowerAdsGemShopVideoOffer, OffersAVideoOnlyWhenOneIsLoadedAndFiveMinutesHavePassedSinceTheLast) {
    struct Case {
        const char* name;
        double secondsAfterStart;
        // Minutes since the last video watched; negative: none watched.
        int minutesSinceLastVideo;
        bool isReady;
    };
    // Videos are loaded from 7 s to 62 s and again from 67 s, so 64 s falls in the gap. After 4
    // minutes and 10 s only 250 s of the needed 300 have passed.
    const Case cases[] = {
        {"no video loaded yet", 3, -1, false},           {"loaded, none watched", 10, -1, true},
        {"between two loads", 7 + 57, -1, false},        {"watched a video 2 minutes ago", 10, 2, false},
        {"watched a video 4 minutes ago", 10, 4, false}, {"watched a video 5 minutes ago", 10, 5, true},
    };
    for (const Case& c : cases) {
        Offer o;
        if (c.minutesSinceLastVideo >= 0) {
            o.t.game->PrefsManager().SetHasWatchedRewardedVideoNow();
            // Whole minutes keep the loads where the case wants them.
            o.t.clock.Advance(c.minutesSinceLastVideo * 60.0);
        }
        o.t.clock.Advance(c.secondsAfterStart);
        EXPECT_EQ(o.offer.IsVideoReady(), c.isReady) << c.name;
        EXPECT_EQ(o.offer.StartVideoForGems(3), c.isReady) << c.name;
        EXPECT_EQ(o.started, c.isReady ? std::vector<int>{3} : std::vector<int>{}) << c.name;
    }
}

TEST(TowerAdsGemShopVideoOffer, WithoutAVideoFlowNothingIsOfferedAndAFailedStartSaysSo) {
    TowerTestGame t;
    TowerLocalAdsClient ads{t.clock};
    TowerAdsGemShopVideoOffer withoutFlow{ads, *t.game};
    t.clock.Advance(10);
    // With a video loaded, the refusals below can only come from the missing callback.
    ASSERT_TRUE(ads.HasRewardedVideoLoaded());
    EXPECT_FALSE(withoutFlow.IsVideoReady());
    EXPECT_FALSE(withoutFlow.StartVideoForGems(3));

    Offer o;
    o.t.clock.Advance(10);
    o.isStartFailing = true;
    EXPECT_FALSE(o.offer.StartVideoForGems(3));
}
