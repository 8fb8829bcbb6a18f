/*
 * Runs the game with a local advert client and steps it frame by frame, checking when a rewarded
 * video loads, when it may start, what it pays and to whom. A video starts as a match action that
 * hands a flow to the advert manager; the flow keeps the prize until the reward report arrives,
 * and the report is applied in a frame. The tests therefore advance time between a call and its
 * check. The prize goes to the game-wide gem count or to the match that started the video, and a
 * refused reward is kept with its reason. The 5-second countdown, the 7-second first load and the
 * five-minute gap between videos set the numbers used here.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerStartRewardedVideoAction.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerAdsTestGame.h"

namespace {

using Type = TowerRewardedVideoType;
using State = TowerRewardedVideoLoadState;
using C = TowerConstants;

// Ten one-second frames are enough because the first load begins at 7 s and is filled at 8 s. The
// tests that use this helper rely on a video being ready, so a change to the load delay shows up
// here first.
TowerCurrentMatch& TowerWithVideoReady(TowerAdsTestGame& t) {
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    t.AdvanceFrames(10.0, 1.0);
    EXPECT_EQ(t.ads.RewardedVideo().State(), State::READY_TO_SHOW);
    return m;
}

// Goes through the match action rather than the advert manager, so the action's own refusals come
// back in the outcome. The building id stays 0 for video types that concern no building.
TowerActionOutcome StartVideo(TowerCurrentMatch& m, Type type, int buildingId = 0) {
    TowerStartRewardedVideoAction action;
    action.rewardedVideoType = type;
    action.buildingId = buildingId;
    return TowerRunAction(action, m);
}

// The watch-video offer shown with a money prize.
void OfferMoney(TowerCurrentMatch& m, double money) {
    TowerMatchNotificationState& s = m.Notifications();
    s.currentShouldShowToastIconWatchVideo = true;
    s.currentShowToastIconWatchVideoMoneyValue = money;
    s.currentShowToastIconWatchVideoGemValue = 3;
}

// The gems are read from the game's prefs and not from a match, so a count taken before a video
// can be compared after it.
int Gems(TowerAdsTestGame& t) {
    return t.game->PrefsManager().GetPremiumCurrency();
}

}  // namespace

TEST(TowerAdsRewardedVideo, TheFirstVideoLoadsSevenSecondsAfterTheStartAndStaysReady) {
    TowerAdsTestGame t;
    t.StartOnCityScreen();
    t.AdvanceFrames(6.0, 1.0);
    // At 6 s nothing has been requested yet; the frame at 7 s sends the request and the frame at 8
    // s brings the answer, which is why LOADING_VIDEO can be seen for exactly one step.
    EXPECT_EQ(t.ads.RewardedVideo().State(), State::NOT_STARTED);
    EXPECT_FALSE(t.ads.HasRewardedVideoLoaded());
    t.AdvanceFrames(1.0, 1.0);
    EXPECT_EQ(t.ads.RewardedVideo().State(), State::LOADING_VIDEO);
    t.AdvanceFrames(1.0, 1.0);
    EXPECT_TRUE(t.ads.HasRewardedVideoLoaded());
    t.AdvanceFrames(600.0, 1.0);
    EXPECT_TRUE(t.ads.HasRewardedVideoLoaded()) << "a loaded video waits until it is shown";
}

TEST(TowerAdsRewardedVideo, AVideoWatchedToTheEndOfItsCountdownPaysItsPrizeOnce) {
    TowerAdsTestGame t;
    TowerCurrentMatch& m = TowerWithVideoReady(t);
    const int gems = Gems(t);
    ASSERT_TRUE(StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS).IsDone());
    t.AdvanceFrames(1.0, 1.0);
    std::optional<TowerFullScreenAdvertNow> video = t.ads.GetFullScreenAdvertNow();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->kind, TowerAdKind::REWARDED_VIDEO);
    // One of the five seconds has passed, so 4 are left. The frames below add 3 and then 1, which
    // puts the reward at the fifth second and not earlier.
    EXPECT_EQ(video->videoSecondsLeft, 4);
    EXPECT_TRUE(video->canSkip);
    EXPECT_FALSE(t.ads.FinishVideo()) << "the countdown runs";
    t.AdvanceFrames(3.0, 1.0);
    EXPECT_EQ(Gems(t), gems) << "one second to go";
    t.AdvanceFrames(1.0, 1.0);
    EXPECT_EQ(Gems(t), gems + C::GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP);
    ASSERT_FALSE(t.recording.toasts.toasts.empty());
    // The amount is written out here while the gem check above uses the constant, so a new prize
    // value needs this text changed too.
    EXPECT_EQ(t.recording.toasts.toasts.back().text, "Video Reward: 3 gems");
    EXPECT_EQ(t.recording.sound.sounds.back(), "money_coins");
    // Earning the reward does not close the advert. It stays on screen with finishing allowed and
    // skipping refused until FinishVideo is called.
    video = t.ads.GetFullScreenAdvertNow();
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->canFinish && !video->canSkip);
    EXPECT_FALSE(t.ads.SkipVideo()) << "an earned reward is not skipped";
    EXPECT_TRUE(t.ads.FinishVideo());
    t.AdvanceFrames(1.0, 1.0);
    EXPECT_FALSE(t.ads.GetFullScreenAdvertNow());

    // A second report of the same reward finds no flow: reported, nothing paid.
    t.ads.OnRewardedVideoRewarded();
    // A report waits for a frame before it is handled, so without this step the checks below would
    // look too early.
    t.AdvanceFrames(1.0, 1.0);
    EXPECT_EQ(Gems(t), gems + C::GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP);
    EXPECT_EQ(t.CountAnalytics("ERROR__REWARDED_VIDEO_FLOW_NULL"), 1);
    EXPECT_TRUE(t.log.Contains("Rewarded video flow null!!"));
}

TEST(TowerAdsRewardedVideo, VideosAreAtLeastFiveMinutesApart) {
    TowerAdsTestGame t;
    TowerCurrentMatch& m = TowerWithVideoReady(t);
    ASSERT_TRUE(StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS).IsDone());
    t.AdvanceFrames(5.0, 1.0);
    ASSERT_TRUE(t.ads.FinishVideo());
    // The reward came 5 s after the start; 4 min 59 s after it another is refused, at 5 min it plays.
    t.AdvanceFrames(299.0, 1.0);
    ASSERT_TRUE(t.ads.HasRewardedVideoLoaded()) << "the next is loaded long before";
    const TowerActionOutcome early = StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS);
    ASSERT_FALSE(early.IsDone());
    EXPECT_EQ(early.refusal->reason, TowerActionRefusalReason::VIDEO_TOO_SOON);
    // Calls the manager directly, past the action that has just refused, to show that the gap is
    // enforced at both levels.
    EXPECT_FALSE(t.ads.StartRewardedVideoFlow(
        TowerRewardedVideoFlowData::StartedIn(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS)))
        << "the manager keeps the rule too";
    EXPECT_TRUE(t.log.Contains("ERROR - ShowRewardedVideoNow - MINIMUM TIME not enforced!!"));
    t.AdvanceFrames(1.0, 1.0);
    // 299 + 1 = 300 s after the reward the start succeeds, which also shows that the two refused
    // attempts did not restart the wait.
    EXPECT_TRUE(StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS).IsDone());
}

TEST(TowerAdsRewardedVideo, ASkippedVideoPaysNothingAndDoesNotDelayTheNext) {
    TowerAdsTestGame t;
    TowerCurrentMatch& m = TowerWithVideoReady(t);
    const int gems = Gems(t);
    ASSERT_TRUE(StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS).IsDone());
    // Three of the five seconds are played, so the skip comes before any reward is earned.
    t.AdvanceFrames(3.0, 1.0);
    EXPECT_TRUE(t.ads.SkipVideo());
    // These 30 s carry the game past the point where the reward would have come, and give the next
    // video time to load for the start at the end.
    t.AdvanceFrames(30.0, 1.0);
    EXPECT_EQ(Gems(t), gems);
    EXPECT_FALSE(t.ads.RewardedVideo().CurrentFlow()) << "the flow ends with its video";
    EXPECT_FALSE(t.ads.RewardedVideo().LastReward());
    // Only about half a minute has passed since the start, far less than five minutes, so this
    // holds because a skipped video does not count towards the gap.
    EXPECT_TRUE(t.game->HasElapsedMinimumTimeToShowRewardedVideo());
    EXPECT_TRUE(StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS).IsDone()) << "a new one may play";
}

TEST(TowerAdsRewardedVideo, TheOffersPrizeIsWhatTheVideoPays) {
    TowerAdsTestGame t;
    TowerCurrentMatch& m = TowerWithVideoReady(t);
    OfferMoney(m, 150'000.0);
    const double money = m.currentMoney;
    const int gems = Gems(t);
    ASSERT_TRUE(StartVideo(m, Type::TOAST_PANEL_REWARDED_VIDEO).IsDone());
    // The offer is cleared at the start, yet the prize is paid five seconds later, so the amounts
    // have to travel with the flow and cannot be read from the notifications at reward time.
    EXPECT_FALSE(m.Notifications().HasWatchVideoOfferPrize()) << "the offer is taken";
    t.AdvanceFrames(5.0, 1.0);
    EXPECT_NEAR(m.currentMoney - money, 150'000.0, 1.0);
    EXPECT_EQ(Gems(t), gems + 3);
    EXPECT_EQ(t.recording.toasts.toasts.back().text, "Video Reward: 3 gems and $150K");
}

TEST(TowerAdsRewardedVideo, ARewardNeverReachesAnotherTowerThanTheOneThatStartedIt) {
    struct Case {
        const char* name;
        TowerTowerSlot nextSlot;
        // Serves two checks: whether the reopened match keeps the first match's id, and whether
        // the reward is paid. The two go together because the id decides whether it is the same
        // tower.
        bool isPaid;
    };
    // Left for another tower the reward finds nothing; left and reopened, the slot's saved tower is the
    // same tower (the same match id) and it is paid there.
    const Case cases[] = {{"another tower", TowerTowerSlot::TOWER_02, false},
                          {"the same tower reopened", TowerTowerSlot::TOWER_01, true}};
    for (const Case& c : cases) {
        TowerAdsTestGame t;
        TowerCurrentMatch& first = TowerWithVideoReady(t);
        // Copied as a number so that nothing has to be read through the first match once another
        // one has been opened.
        const int firstMatchId = first.matchId;
        OfferMoney(first, 150'000.0);
        ASSERT_TRUE(StartVideo(first, Type::TOAST_PANEL_REWARDED_VIDEO).IsDone()) << c.name;
        // The tower is left with three seconds of the countdown to go, so the reward falls due
        // while the next match is the current one.
        t.AdvanceFrames(2.0, 1.0);
        TowerCurrentMatch& next = t.StartNewMatch(c.nextSlot);
        ASSERT_EQ(next.matchId == firstMatchId, c.isPaid) << c.name;
        // Both starting amounts are taken after the switch, so whatever the saved tower or the new
        // one begins with is not mistaken for a prize.
        const double money = next.currentMoney;
        const int gems = Gems(t);
        t.AdvanceFrames(5.0, 1.0);
        // Beside the prize the tower earns its own few hundreds in those seconds.
        const double earned = next.currentMoney - money;
        EXPECT_EQ(earned >= 150'000.0, c.isPaid) << c.name << ": " << earned;
        // Together with the line above this brackets the result: a paid tower gains from 150,000
        // up to 151,000, an unpaid one less than 1,000. A prize paid twice would fail the upper
        // limit.
        EXPECT_LT(earned, c.isPaid ? 151'000.0 : 1'000.0) << c.name;
        EXPECT_EQ(Gems(t), gems + (c.isPaid ? 3 : 0)) << c.name;
        // A dropped reward is still recorded, with a refusal as its outcome, whereas a skipped
        // video leaves no reward at all.
        const auto& reward = t.ads.RewardedVideo().LastReward();
        ASSERT_TRUE(reward) << c.name;
        EXPECT_EQ(reward->outcome.IsDone(), c.isPaid) << c.name;
        if (!c.isPaid) {
            EXPECT_EQ(reward->outcome.refusal->reason, TowerActionRefusalReason::TOWER_LEFT) << c.name;
            EXPECT_TRUE(t.log.Contains("reward of TOAST_PANEL_REWARDED_VIDEO dropped")) << c.name;
        }
        EXPECT_FALSE(t.ads.RewardedVideo().CurrentFlow()) << "and it is over: " << c.name;
    }
}

TEST(TowerAdsRewardedVideo, ARewardForABuildingThatWentIsDropped) {
    TowerAdsTestGame t;
    TowerCurrentMatch& m = TowerWithVideoReady(t);
    ASSERT_TRUE(m.TryPlaceBuilding(C::BUILD_OFFICE_SMALL, {m.GroundFloorIndex() + 1, 2}));
    TowerBuildingBaseRaw& office = *m.GetBuildingById(m.lastUsedBuildingId);
    // The id is kept as a value because the cancellation below takes the building away, and the
    // reference must not be used after that.
    const int officeId = office.buildingId;
    // With 9,000 s of work left the office is still under construction when the video starts and
    // when it is cancelled, so the only thing that changes in between is that the building goes.
    office.baseConstructionTimeLeftSecs = 9'000.0f;
    ASSERT_TRUE(StartVideo(m, Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING, officeId).IsDone());
    ASSERT_TRUE(m.CancelBuildingConstructionAndRevertMoney(office));
    t.AdvanceFrames(5.0, 1.0);
    const auto& reward = t.ads.RewardedVideo().LastReward();
    ASSERT_TRUE(reward);
    ASSERT_FALSE(reward->outcome.IsDone());
    EXPECT_EQ(reward->outcome.refusal->reason, TowerActionRefusalReason::BUILDING_GONE);
    // The refusal carries the id of the building the reward was meant for.
    EXPECT_EQ(reward->outcome.refusal->number, officeId);
}

TEST(TowerAdsRewardedVideo, AStartRefusedWhileAVideoPlaysLeavesThatVideosPrize) {
    TowerAdsTestGame t;
    TowerCurrentMatch& m = TowerWithVideoReady(t);
    const int gems = Gems(t);
    ASSERT_TRUE(StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS).IsDone());
    TowerRewardedVideoFlowData other =
        TowerRewardedVideoFlowData::StartedIn(m, Type::TOAST_PANEL_REWARDED_VIDEO);
    // An amount unlike the gem shop's prize, so that the gem count at the end would give it away
    // if the refused flow had replaced the running one.
    other.prizeGems = 50;
    EXPECT_FALSE(t.ads.StartRewardedVideoFlow(other));
    // The refused start must leave the stored flow alone, since the reward report names no flow
    // and is paid from whichever one is current.
    EXPECT_EQ(t.ads.RewardedVideo().CurrentFlow()->rewardedVideoType, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS);
    t.AdvanceFrames(5.0, 1.0);
    EXPECT_EQ(Gems(t), gems + C::GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP);
}

TEST(TowerAdsRewardedVideo, ANetworkThatNeverFillsOffersNoVideoAndOneThatFailsTriesAgain) {
    TowerAdsTestGame t;
    // Set before the match starts, so that it already applies to the first request at 7 s.
    t.client.SetFill(TowerAdKind::REWARDED_VIDEO, TowerLocalAdFillMode::NEVER);
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    t.AdvanceFrames(60.0, 1.0);
    EXPECT_FALSE(t.ads.HasRewardedVideoLoaded());
    const TowerActionOutcome refused = StartVideo(m, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS);
    ASSERT_FALSE(refused.IsDone());
    EXPECT_EQ(refused.refusal->reason, TowerActionRefusalReason::NO_VIDEO_LOADED);

    // A second, separate game, so the failing load meets none of the state or fill mode set above.
    TowerAdsTestGame failing;
    failing.client.FailNextLoad(TowerAdKind::REWARDED_VIDEO);
    failing.StartOnCityScreen();
    failing.AdvanceFrames(9.0, 1.0);
    // The request goes out at 7 s and has failed by 9 s, which puts the state back to NOT_STARTED
    // instead of leaving it at LOADING_VIDEO. The 15 s added below bring the total to 24 s, enough
    // for the retry to be sent and filled.
    EXPECT_EQ(failing.ads.RewardedVideo().State(), State::NOT_STARTED) << "the first load failed";
    failing.AdvanceFrames(15.0, 1.0);
    EXPECT_TRUE(failing.ads.HasRewardedVideoLoaded()) << "the next attempt, 15 s later, filled";
}

TEST(TowerAdsRewardedVideo, ReportsFromAnotherThreadWaitForTheNextFrame) {
    TowerAdsTestGame t;
    t.StartOnCityScreen();
    t.AdvanceFrames(9.0, 1.0);
    ASSERT_TRUE(t.ads.HasRewardedVideoLoaded());
    std::thread network([&t] { t.ads.OnRewardedVideoFailedToLoad(); });
    // Joining first makes sure the report has been made before the check, so a video that is still
    // loaded means the report is waiting and not that the thread was slow.
    network.join();
    EXPECT_TRUE(t.ads.HasRewardedVideoLoaded()) << "nothing changes outside the frame";
    t.Frame();
    EXPECT_FALSE(t.ads.HasRewardedVideoLoaded());
}

TEST(TowerAdsRewardedVideo, AClientThatCannotStartIsReportedAndTheGameGoesOn) {
    TowerAdsTestGame t;
    // Must be set before the match starts, because the client is initialized during the start.
    t.client.isFailingInitialize = true;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1);
    t.AdvanceFrames(30.0, 1.0);
    // One report after 30 frames: the failure is not reported again on every frame.
    EXPECT_EQ(t.CountAnalytics("ERROR__ERROR_INITIALIZING_ADS"), 1);
    EXPECT_FALSE(t.ads.HasRewardedVideoLoaded());
    EXPECT_GT(m.TotalPlayedRealSeconds(), 30);
}
