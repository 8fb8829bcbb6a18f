/*
 * Follows a rewarded video from the player's tap to the payout, each half tested apart. Start
 * builds the action that checks the tower and hands a flow to the recorded adverts; Reward makes
 * such a flow by hand and pays it at once, with no video shown. The flow links the halves: it
 * carries the tower's id, the building or type and the prize, so the payout does not depend on an
 * offer still being there. A start is checked against the match, a reward against the game,
 * because the tower may have been left meanwhile.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGiveVideoRewardAction.h"
#include "core/TowerOpenWatchVideoOfferAction.h"
#include "core/TowerStartRewardedVideoAction.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"

// The rewarded-video actions on the fixed-schedule adverts of the core tests: what a start checks and
// the prize it fixes, and what a reward pays into its tower. The ads manager's own rules are in
// tests/ads.

namespace {

using Type = TowerRewardedVideoType;
using Reason = TowerActionRefusalReason;
using C = TowerConstants;

// A tower with a video loaded (the schedule has one from 7 s on).
TowerCurrentMatch& Tower(TowerTestGame& t) {
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    t.AdvanceSeconds(3);
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. Without a
    // loaded video, starts that should succeed would be refused.
    EXPECT_TRUE(t.recording.ads.HasRewardedVideoLoaded());
    return m;
}

TowerBuildingBaseRaw& Place(TowerCurrentMatch& m, std::string_view code, int floorAboveGround, int tile) {
    // Floors are counted from the ground floor, whose index is added here. A refusal throws, so
    // that a test does not go on with some other building.
    if (!m.TryPlaceBuilding(code, {m.GroundFloorIndex() + floorAboveGround, tile})) {
        throw TowerError("placement refused");
    }
    // The building is returned with its construction time still to run; tests that need it
    // finished set that time themselves. The reference points into the match.
    return *m.GetBuildingById(m.lastUsedBuildingId);
}

// The defaults suit the places that involve no building: id 0 and an empty code. Only the fields a
// video type needs have to be passed.
TowerStartRewardedVideoAction Start(Type type, int buildingId = 0, std::string code = {}) {
    TowerStartRewardedVideoAction action;
    action.rewardedVideoType = type;
    action.buildingId = buildingId;
    action.buildingCode = std::move(code);
    return action;
}

}  // namespace

// The rows reach the refusals in the order of the checks: first what the place itself requires,
// then the wait since the last video. That no video is loaded is tested last, on its own, because
// it needs the clock to move.
TEST(TowerStartRewardedVideo, EachPlaceChecksWhatItsVideoIsForThenTheWaitThenTheVideo) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t);
    const int office = Place(m, C::BUILD_OFFICE_SMALL, 1, 2).buildingId;
    struct Case {
        const char* name;
        // Kept as a function so that the action is built after arrange has run.
        std::function<TowerStartRewardedVideoAction()> action;
        std::function<void()> arrange;
        Reason reason;
    };
    const auto nothing = [] {};
    // The rows share one tower, so what one arranges stays for those after it. The row that marks
    // a video as watched stands last for that reason.
    const Case cases[] = {
        {"no type", [] { return Start(Type::NONE); }, nothing, Reason::NO_SUCH_VIDEO_REWARD},
        {"no offer", [] { return Start(Type::TOAST_PANEL_REWARDED_VIDEO); }, nothing,
         Reason::NO_NOTICE_SHOWN},
        {"no billboard", [] { return Start(Type::BILLBOARD_REWARDED_VIDEO, 9'999); }, nothing,
         Reason::BUILDING_GONE},
        {"an office for a billboard", [office] { return Start(Type::BILLBOARD_REWARDED_VIDEO, office); },
         nothing, Reason::NOT_A_BILLBOARD},
        {"a finished building to finish sooner",
         [office] { return Start(Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING, office); },
         [&m, office] { m.GetBuildingById(office)->baseConstructionTimeLeftSecs = 0.0f; },
         Reason::NOTHING_TO_FINISH},
        {"an unknown type to unlock",
         [] { return Start(Type::WATCH_VIDEO_TO_UNLOCK_BUILDING, 0, "BUILD_NOTHING"); }, nothing,
         Reason::UNKNOWN_BUILDING_TYPE},
        {"an unlocked type",
         [] { return Start(Type::WATCH_VIDEO_TO_UNLOCK_BUILDING, 0, std::string(C::BUILD_OFFICE_SMALL)); },
         nothing, Reason::ALREADY_UNLOCKED},
        {"a type dearer than 3 gems",
         [] { return Start(Type::WATCH_VIDEO_TO_UNLOCK_BUILDING, 0, "BUILD_PARKING_SPOT_REGULAR"); }, nothing,
         Reason::VIDEO_UNLOCK_PRICE_TOO_HIGH},
        {"a video watched four minutes ago", [] { return Start(Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS); },
         [&t] { t.game->PrefsManager().SetHasWatchedRewardedVideoNow(); }, Reason::VIDEO_TOO_SOON},
    };
    for (const Case& c : cases) {
        c.arrange();
        // The check only reports and starts nothing, so a row leaves no flow behind.
        const TowerActionCheck refusal = c.action().Check(m);
        // Must be an ASSERT: the reason is read through the refusal, which is empty when the
        // action is allowed.
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->reason, c.reason) << c.name;
    }
    // Five minutes on, the video is between two of the schedule's loads.
    t.AdvanceSeconds(300);
    // Depends on the schedule having gaps; with a video loaded at all times this loop would not
    // end.
    while (t.recording.ads.HasRewardedVideoLoaded()) {
        t.AdvanceSeconds(1);
    }
    // The gem shop needs no offer, building or type, which leaves the missing video as the only
    // ground for refusal.
    const TowerActionCheck unloaded = Start(Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS).Check(m);
    ASSERT_TRUE(unloaded);
    EXPECT_EQ(unloaded->reason, Reason::NO_VIDEO_LOADED);
}

TEST(TowerStartRewardedVideo, AVideoUnlocksOnlyATypeOfAtMostThreeGems) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t);
    // The fixture's simple restaurant unlocks with two medium cafés: 2 gems a café missing, and 1.
    const auto unlock = Start(Type::WATCH_VIDEO_TO_UNLOCK_BUILDING, 0, "BUILD_RESTAURANT_SIMPLE");
    // Both cafés are missing: 2 x 2 + 1 = 5 gems.
    ASSERT_EQ(m.GetGemsPriceUnlockBuildingPrice("BUILD_RESTAURANT_SIMPLE"), 5);
    const TowerActionCheck dear = unlock.Check(m);
    ASSERT_TRUE(dear);
    EXPECT_EQ(dear->reason, Reason::VIDEO_UNLOCK_PRICE_TOO_HIGH);
    // The refusal carries the price that was too high.
    EXPECT_EQ(dear->number, 5);
    TowerBuildingBaseRaw& cafe = Place(m, "BUILD_CAFE_MEDIUM", 1, 2);
    // The café has to be finished to lower the price, so its time is cut to what the next second
    // uses up.
    cafe.baseConstructionTimeLeftSecs = 0.5f;
    t.AdvanceSeconds(1);
    // One café is left to build: 2 x 1 + 1 = 3 gems. That is the limit itself, and the start below
    // shows that it is still allowed.
    ASSERT_EQ(m.GetGemsPriceUnlockBuildingPrice("BUILD_RESTAURANT_SIMPLE"), 3);
    EXPECT_FALSE(unlock.Check(m));
    ASSERT_TRUE(TowerRunAction(unlock, m).IsDone());
    // The flow takes the code along because the unlocking belongs to the reward, not to the start.
    EXPECT_EQ(t.recording.ads.startedFlows.back().buildingCodeToUnlock, "BUILD_RESTAURANT_SIMPLE");
}

// The prize lives in the notification state and has to be read before the start clears it; in the
// other order the flow would carry zeros. The rows cover the kinds of prize in turn, with gems
// going together with money.
TEST(TowerStartRewardedVideo, TheOffersPrizeIsCopiedIntoTheFlowBeforeTheOfferIsCleared) {
    struct Case {
        const char* name;
        double money;
        int gems;
        int people;
        int minutes;
    };
    const Case cases[] = {
        {"money", 150'000.0, 3, 0, 0}, {"visitors", 0.0, 0, 42, 0}, {"double income", 0.0, 0, 0, 17}};
    for (const Case& c : cases) {
        TowerTestGame t;
        TowerCurrentMatch& m = Tower(t);
        // A reference into the match, so the changes made by the actions below show up in it.
        TowerMatchNotificationState& s = m.Notifications();
        // The flag shows only the icon, and the prize is held in the fields beside it. Opening the
        // panel clears the flag yet must leave the prize, or the start that follows would find no
        // offer.
        s.currentShouldShowToastIconWatchVideo = true;
        s.currentShowToastIconWatchVideoMoneyValue = c.money;
        s.currentShowToastIconWatchVideoGemValue = c.gems;
        s.currentShowToastIconWatchVideoPeopleValue = c.people;
        s.currentShowToastIconWatchVideoDoubleIncomeForMinutes = c.minutes;
        // The icon tapped: it goes, its panel shows the prize.
        ASSERT_TRUE(TowerRunAction(TowerOpenWatchVideoOfferAction{}, m).IsDone()) << c.name;
        EXPECT_FALSE(s.currentShouldShowToastIconWatchVideo);
        const TowerActionOutcome started = TowerRunAction(Start(Type::TOAST_PANEL_REWARDED_VIDEO), m);
        ASSERT_TRUE(started.IsDone()) << c.name;
        EXPECT_EQ(started.result.count, 1);
        // Exactly one flow may exist, which also makes front() below the one just started.
        ASSERT_EQ(t.recording.ads.startedFlows.size(), 1u) << c.name;
        const TowerRewardedVideoFlowData& flow = t.recording.ads.startedFlows.front();
        EXPECT_EQ(flow.rewardedVideoType, Type::TOAST_PANEL_REWARDED_VIDEO);
        EXPECT_EQ(flow.matchId, m.matchId);
        EXPECT_DOUBLE_EQ(flow.prizeMoney, c.money) << c.name;
        EXPECT_EQ(flow.prizeGems, c.gems) << c.name;
        EXPECT_EQ(flow.prizeAddPeople, c.people) << c.name;
        EXPECT_EQ(flow.doubleIncomeMinutes, c.minutes) << c.name;
        EXPECT_FALSE(s.HasWatchVideoOfferPrize()) << "the offer is taken: " << c.name;
    }
}

// Two flows start one after the other on the same tower. The second is not refused as too soon, so
// starting a video does not count as having watched one.
TEST(TowerStartRewardedVideo, TheOtherPlacesFixTheirPrizeAndTheirBuilding) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t);
    TowerBuildingBaseRaw& office = Place(m, C::BUILD_OFFICE_SMALL, 1, 2);
    ASSERT_TRUE(TowerRunAction(Start(Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS), m).IsDone());
    ASSERT_TRUE(
        TowerRunAction(Start(Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING, office.buildingId), m).IsDone());
    // A reference to the recorder's own list, which holds the flows in the order they were
    // started.
    const auto& flows = t.recording.ads.startedFlows;
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].prizeGems, C::GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP);
    // An id of 0 stands for no building, as in the default of Start.
    EXPECT_EQ(flows[0].refBuildingId, 0);
    EXPECT_EQ(flows[1].refBuildingId, office.buildingId);
    // This video pays in construction time, so no gems are fixed for it.
    EXPECT_EQ(flows[1].prizeGems, 0);
    EXPECT_EQ(flows[1].startFlowMatchTicks, m.TotalPlayedRealSeconds());
}

namespace {

// The reward of a flow of the type started in the open tower, paid now.
TowerActionOutcome Reward(TowerTestGame& t, TowerCurrentMatch& m, Type type,
                          const std::function<void(TowerRewardedVideoFlowData&)>& prize) {
    // StartedIn ties the flow to this tower and type; the callback then sets only the fields the
    // test is about, and the others keep their defaults.
    TowerRewardedVideoFlowData flow = TowerRewardedVideoFlowData::StartedIn(m, type);
    prize(flow);
    // Runs on the game and not on m, because the action has to find out for itself whether the
    // flow's tower is still the open one.
    return TowerRunAction(TowerGiveVideoRewardAction{flow}, *t.game);
}

}  // namespace

// The rewards are paid one after another into the same tower, so each part compares with values
// read just before it or with the newest toast.
TEST(TowerGiveVideoReward, PaysGemsAndMoneyOrVisitorsOrDoubleIncomeWithItsToast) {
    TowerTestGame t;
    TowerCurrentMatch& m = Tower(t);
    TowerPrefsManager& prefs = t.game->PrefsManager();

    const double money = m.currentMoney;
    const int gems = prefs.GetPremiumCurrency();
    ASSERT_TRUE(Reward(t, m, Type::TOAST_PANEL_REWARDED_VIDEO, [](auto& f) {
                    f.prizeMoney = 150'000.0;
                    f.prizeGems = 3;
                }).IsDone());
    // No second passes between reading the balance and the payout, so no income blurs the sum and
    // it can be checked exactly.
    EXPECT_DOUBLE_EQ(m.currentMoney, money + 150'000.0);
    EXPECT_EQ(prefs.GetPremiumCurrency(), gems + 3);
    EXPECT_EQ(t.recording.toasts.toasts.back().text, "Video Reward: 3 gems and $150K");
    EXPECT_EQ(t.recording.sound.sounds.back(), "money_coins");

    // The size is read first because visitors may already be waiting; only the growth belongs to
    // the prize.
    const std::size_t waiting = m.VisitorFlow().incomingPeopleByFoot.size();
    const TowerActionOutcome people =
        Reward(t, m, Type::TOAST_PANEL_REWARDED_VIDEO, [](auto& f) { f.prizeAddPeople = 42; });
    ASSERT_TRUE(people.IsDone());
    EXPECT_EQ(people.result.count, 42);
    EXPECT_EQ(m.VisitorFlow().incomingPeopleByFoot.size(), waiting + 42) << "they walk in with the others";
    EXPECT_EQ(t.recording.toasts.toasts.back().text, "Video Reward: 42 people incoming now!");

    ASSERT_TRUE(
        Reward(t, m, Type::TOAST_PANEL_REWARDED_VIDEO, [](auto& f) { f.doubleIncomeMinutes = 17; }).IsDone());
    // Stored in seconds: 17 minutes become 1,020. The start is kept beside it in played seconds,
    // which together fix when the prize ends.
    EXPECT_EQ(m.Notifications().prizeDoubleIncomeSeconds, 17 * 60);
    EXPECT_EQ(m.Notifications().prizeDoubleIncomeStartTick, m.TotalPlayedRealSeconds());
    EXPECT_EQ(t.recording.toasts.toasts.back().text,
              "Video Reward: double income from buildings for 17 minutes");

    const std::size_t toasts = t.recording.toasts.toasts.size();
    // The callback leaves the prize empty. The action must still count as done, not refused, and
    // be silent.
    ASSERT_TRUE(Reward(t, m, Type::TOAST_PANEL_REWARDED_VIDEO, [](auto&) {}).IsDone());
    EXPECT_EQ(t.recording.toasts.toasts.size(), toasts) << "an empty prize pays and tells nothing";
}

// Construction goes first; the upgrade is shortened only when less than a second of construction
// is left. The time is spent on one of the two and is not carried over from one to the other.
TEST(TowerGiveVideoReward, ABuildingFinishedSoonerLoses8400SecondsOfItsConstructionOrElseItsUpgrade) {
    struct Case {
        float constructionLeft;
        float upgradeLeft;
        float constructionAfter;
        float upgradeAfter;
    };
    // The first rows traced: 5,000 - 8,400 is below zero and becomes 0.5, while 9,000 - 8,400
    // leaves 600. For the upgrade, 8,401.5 - 8,400 leaves 1.5, but 8,401 - 8,400 leaves exactly 1,
    // which still counts as a second or less. An upgrade time of -1 must come through unchanged.
    const Case cases[] = {
        {5'000.0f, -1.0f, 0.5f, -1.0f},  // what is left of it is half a second: done at the next tick
        {9'000.0f, -1.0f, 600.0f, -1.0f}, {0.0f, 8'401.5f, 0.0f, 1.5f},
        {0.0f, 8'401.0f, 0.0f, 0.5f},  // a second or less left becomes half a second
        {0.5f, 0.5f, 0.5f, 0.5f},      // less than a second of either: nothing
    };
    for (const Case& c : cases) {
        TowerTestGame t;
        TowerCurrentMatch& m = Tower(t);
        TowerBuildingBaseRaw& office = Place(m, C::BUILD_OFFICE_SMALL, 1, 2);
        // Both times are set by hand after the placement, and no second runs before they are
        // compared, so the change comes from the reward alone.
        office.baseConstructionTimeLeftSecs = c.constructionLeft;
        office.moduleBeingUpgradedTimeLeftSecs = c.upgradeLeft;
        // The flow names its building by id, so the lambda captures the id and not the reference.
        const int id = office.buildingId;
        ASSERT_TRUE(Reward(t, m, Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING, [id](auto& f) {
                        f.refBuildingId = id;
                    }).IsDone());
        EXPECT_FLOAT_EQ(office.baseConstructionTimeLeftSecs, c.constructionAfter) << c.constructionLeft;
        EXPECT_FLOAT_EQ(office.moduleBeingUpgradedTimeLeftSecs, c.upgradeAfter) << c.upgradeLeft;
    }
}

TEST(TowerGiveVideoReward, UnlocksItsTypeAndPaysABillboardsMoneyAsBillboardRevenue) {
    TowerTestGame t;
    // No loaded video is needed here, since Reward skips the start and its checks.
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    ASSERT_FALSE(m.IsBuildingTypeUnlocked("BUILD_CAFE_MEDIUM"));
    ASSERT_TRUE(Reward(t, m, Type::WATCH_VIDEO_TO_UNLOCK_BUILDING, [](auto& f) {
                    f.buildingCodeToUnlock = "BUILD_CAFE_MEDIUM";
                }).IsDone());
    // The match gets a second to take up the purchase before the type is asked for.
    t.AdvanceSeconds(1);
    EXPECT_TRUE(m.IsBuildingTypeUnlocked("BUILD_CAFE_MEDIUM"));
    // The same reward again is not refused, though the type is unlocked by now: the start's check
    // for that does not apply to a payout. It must only not add a second entry to the list.
    ASSERT_TRUE(Reward(t, m, Type::WATCH_VIDEO_TO_UNLOCK_BUILDING, [](auto& f) {
                    f.buildingCodeToUnlock = "BUILD_CAFE_MEDIUM";
                }).IsDone());
    EXPECT_EQ(std::count(m.purchasedUnlockedBuildings.begin(), m.purchasedUnlockedBuildings.end(),
                         "BUILD_CAFE_MEDIUM"),
              1)
        << "a type is bought once";

    TowerBuildingBaseRaw& billboard = Place(m, C::BUILD_BILLBOARD, 2, 10);
    const int id = billboard.buildingId;
    ASSERT_TRUE(Reward(t, m, Type::BILLBOARD_REWARDED_VIDEO, [id](auto& f) {
                    f.refBuildingId = id;
                    f.prizeMoney = 60'000.0;
                    f.prizeGems = 2;
                }).IsDone());
    // No second has run since the billboard was placed, so its revenue is the prize and nothing
    // else.
    EXPECT_DOUBLE_EQ(billboard.totalRevenueEarned, 60'000.0) << "the only billboard takes the whole of it";
}

// The check runs at payout time because the player may have left the tower after the start. Only
// checks are made here, and nothing is run.
TEST(TowerGiveVideoReward, NothingIsPaidWhenItsTowerOrItsBuildingIsGone) {
    TowerTestGame t;
    TowerCurrentMatch& first = Tower(t);
    TowerRewardedVideoFlowData flow =
        TowerRewardedVideoFlowData::StartedIn(first, Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS);
    flow.prizeGems = 3;
    const TowerGiveVideoRewardAction reward{flow};
    // Shows first that the reward is allowed while its tower is open, so the refusals below come
    // from the changes and not from the flow itself.
    EXPECT_FALSE(reward.Check(*t.game));
    // From here on first must not be used; what the checks still need is in the flow.
    t.game->DropCurrentMatch();
    TowerActionCheck refusal = reward.Check(*t.game);
    ASSERT_TRUE(refusal) << "no tower open";
    EXPECT_EQ(refusal->reason, Reason::TOWER_LEFT);
    // An open tower is not enough: its match id has to be the one in the flow, or the prize would
    // go to the wrong tower.
    TowerCurrentMatch& second = t.StartNewMatch(TowerTowerSlot::TOWER_02);
    refusal = reward.Check(*t.game);
    ASSERT_TRUE(refusal) << "another tower open";
    EXPECT_EQ(refusal->reason, Reason::TOWER_LEFT);
    // The number names the tower the flow belongs to, not the one open now.
    EXPECT_EQ(refusal->number, flow.matchId);

    // Started in the tower that is open, so the check gets past the tower and reaches the
    // building, whose id does not exist.
    TowerRewardedVideoFlowData accelerate =
        TowerRewardedVideoFlowData::StartedIn(second, Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING);
    accelerate.refBuildingId = 9'999;
    refusal = TowerGiveVideoRewardAction{accelerate}.Check(*t.game);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, Reason::BUILDING_GONE);
    // A flow without a type is refused even in its own open tower, because nothing says what to
    // pay.
    TowerRewardedVideoFlowData none = TowerRewardedVideoFlowData::StartedIn(second, Type::NONE);
    EXPECT_EQ(TowerGiveVideoRewardAction{none}.Check(*t.game)->reason, Reason::NO_SUCH_VIDEO_REWARD);
}
