// The watch-video offer's play button as the match's action: what it refuses, in which order, and
// that the offer pays once.

#include "core/TowerWatchVideoOfferAction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "support/TowerTestGame.h"

// In the second case both the wait and the missing video would justify a refusal, so its result
// shows which is checked first. The third case removes the recent video and lets the other reason
// through.
TEST(TowerWatchVideoOfferAction, RefusesWithoutAnOfferThenTellsTheWaitBeforeTheMissingVideoAndPaysOnce) {
    using R = TowerActionRefusalReason;
    struct Case {
        const char* name;
        bool hasOffer;
        bool hasWatchedJustBefore;
        // Seconds since the start: the local client has a video loaded from the seventh on.
        double atSeconds;
        // No value means that the action must succeed and pay.
        std::optional<R> refusal;
    };
    const std::vector<Case> cases = {
        {"no offer", false, false, 10.0, R::NO_NOTICE_SHOWN},
        {"too soon after a video, with none loaded either", true, true, 1.0, R::VIDEO_TOO_SOON},
        {"no video loaded yet", true, false, 1.0, R::NO_VIDEO_LOADED},
        {"a video can play", true, false, 10.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per case, so gems start at 0 and no earlier video affects the wait.
        TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
        TowerCurrentMatch& match = t.StartNewMatch();
        // The clock moves before the video is marked as watched, so no time lies between that mark
        // and the action.
        t.clock.Advance(c.atSeconds);
        if (c.hasWatchedJustBefore) {
            t.game->PrefsManager().SetHasWatchedRewardedVideoNow();
        }
        if (c.hasOffer) {
            TowerMatchNotificationState& n = match.Notifications();
            n.currentShowToastIconWatchVideoMoneyValue = 150'000.0;
            n.currentShowToastIconWatchVideoGemValue = 3;
        }
        // The match has money of its own, so the prize is checked as a difference.
        const double money = match.currentMoney;
        const TowerActionOutcome outcome = TowerRunAction(TowerWatchVideoOfferAction{}, match);
        if (c.refusal) {
            ASSERT_FALSE(outcome.IsDone());
            EXPECT_EQ(outcome.refusal->reason, *c.refusal);
            EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), 0);
            continue;
        }
        ASSERT_TRUE(outcome.IsDone());
        EXPECT_EQ(outcome.result.gems, 3);
        EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), 3);
        EXPECT_DOUBLE_EQ(match.currentMoney - money, 150'000.0);
        EXPECT_FALSE(match.Notifications().HasWatchVideoOfferPrize());
        EXPECT_FALSE(t.game->HasElapsedMinimumTimeToShowRewardedVideo()) << "the next video waits";
        // The minimum time has not passed either, yet the refusal is NO_NOTICE_SHOWN: the offer is
        // checked before the wait, and paying has used it up.
        const TowerActionOutcome again = TowerRunAction(TowerWatchVideoOfferAction{}, match);
        ASSERT_FALSE(again.IsDone());
        EXPECT_EQ(again.refusal->reason, R::NO_NOTICE_SHOWN);
        EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), 3) << "paid once";
    }
}
