/*
 * Checks the notices a running match puts up: praise with a prize, requests for missing buildings,
 * unreachable floors, free gifts and video offers. QuietTower prepares a match without visitors,
 * so outcomes come only from the tests. Time then passes either through real ticks with AdvanceTo,
 * or by writing the tick counter and calling one check directly when exact moments matter. The
 * notices live in the match's notification state; the actions that answer them read that state,
 * hand over the prize or forget the outcomes, and clear the notice. The rounding of prizes is
 * tested on its own first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/TowerConstants.h"
#include "core/TowerCharacterObjectiveOutcome.h"
#include "core/TowerCollectFreeGiftAction.h"
#include "core/TowerCollectGreatWorkPrizeAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerDismissWatchVideoOfferAction.h"
#include "core/TowerOpenMissingBuildingNoticeAction.h"
#include "core/TowerPrizeRounding.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTestGame.h"

namespace {

using O = TowerCharacterObjectiveType;
using C = TowerConstants;

// A fixture tower with floors and nobody coming: no visitor records an outcome the test did not.
TowerCurrentMatch& QuietTower(TowerTestGame& t, int above) {
    // The returned reference belongs to the game passed in, so it must not outlive it.
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above);
    // Arrivals are stopped and the waiting people dropped before those inside are removed, so
    // nobody can enter during the second that follows.
    m.VisitorFlow().isVisitorArrivalEnabled = false;
    m.VisitorFlow().pendingReleaseInitialCharsCount = 0;
    m.VisitorFlow().incomingPeopleByFoot.clear();
    m.VisitorFlow().incomingPeopleByCar.clear();
    for (const auto& person : m.allCharsInsideTowerList) {
        // The loop is still walking the list of people, so an entry must not be taken out of it
        // here. That is why the delayed deletion is used, with a second of play afterwards.
        m.DeleteCharacterDelayed(*person);
    }
    t.AdvanceSeconds(1);
    // Comes after that second, to drop the outcomes recorded up to then. The notification state is
    // reset last for the same reason: the ticks before would leave their times in it.
    m.RemoveOldObjectiveOutcomes(true);
    m.Notifications() = TowerMatchNotificationState{};
    return m;
}

void AdvanceTo(TowerTestGame& t, TowerCurrentMatch& m, int tick) {
    // Does nothing when the tick has already been reached. Going second by second lets every
    // periodic check in between run at its own time.
    while (m.TotalPlayedRealSeconds() < tick) {
        t.AdvanceSeconds(1);
    }
}

void AddMissing(TowerCurrentMatch& m, O objective, int times) {
    TowerCharacterObjectiveOutcome outcome;
    outcome.refObjectiveType = objective;
    outcome.wasBuildingFound = false;
    // Adds the same outcome repeatedly, because the checks work on the count of misses for an
    // objective.
    for (int i = 0; i < times; ++i) {
        m.AddCharOutcomeStatsToMap(outcome);
    }
}

}  // namespace

TEST(TowerPrizeRounding, RoundsToThousandsOrMillionsInTheirRangesOnly) {
    struct Case {
        double value;
        double rounded;
    };
    // Rounding always goes down: 10,500 gives 10,000 and 999,999 gives 999,000. 9,999 is too small
    // to be touched, 1,234,567 lies between the two ranges and stays exact, and 1e12 is beyond
    // both.
    const Case cases[] = {
        {123'456.0, 123'000.0},
        {12'345'678.0, 12'000'000.0},
        {1'234'567.0, 1'234'567.0},
        {250'000.0, 250'000.0},
        {9'999.0, 9'999.0},
        {10'500.0, 10'000.0},
        {999'999.0, 999'000.0},
        {999'000'500.0, 999'000'000.0},
        {1e12, 1e12},
        {0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TowerPrizeRounding::Round(c.value), c.rounded) << c.value;
    }
}

TEST(TowerMatchNotifications, GreatWorkPraisesOnceADayPrunesOldOutcomesAndIsCollectedOnce) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 2);
    // An outcome two days old: the praise's check prunes it.
    TowerCharacterObjectiveOutcome old;
    old.refObjectiveType = O::SHOPPING;
    // The match is in its first simulated days, so a negative day is the way to get an outcome
    // this old.
    old.simDay = -2;
    old.simHour = m.SimulationInfo().currentHourOfDay;
    old.elemKey =
        TowerCharacterObjectiveOutcome::BuildKey(old.refObjectiveType, false, old.simDay, old.simHour);
    old.countOfElements = 1;
    // The map holds the outcomes and the list their keys. Both are filled here, and pruning must
    // empty both.
    m.mapOutcomesByKey.emplace(old.elemKey, old);
    m.listOutcomesOfMap.push_back(old.elemKey);
    AdvanceTo(t, m, 900);
    EXPECT_EQ(m.Notifications().lastCheckShowPraiseGreatWorkTime, 900);
    EXPECT_TRUE(m.mapOutcomesByKey.empty()) << "pruned at the first check";
    EXPECT_TRUE(m.listOutcomesOfMap.empty());
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconGreatWork)
        << "900 ticks from 0 are not more than 900";
    // The next check comes at 1,800, so one tick earlier nothing may have changed.
    AdvanceTo(t, m, 1'799);
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconGreatWork);
    t.AdvanceSeconds(1);
    ASSERT_TRUE(m.Notifications().currentShouldShowToastIconGreatWork);
    EXPECT_DOUBLE_EQ(m.Notifications().currentShowToastIconGreatWorkPrizeMoneyValue, 250'000.0)
        << "no day earned yet: the least prize";
    EXPECT_EQ(m.Notifications().currentShowToastIconGreatWorkPrizeGemValue, 1);
    EXPECT_EQ(m.Notifications().currentCountOfGreatWorkToasts, 1);
    // The base capacity is 400, so one praise adds 4.
    EXPECT_EQ(m.VisitorFlow().GetCurrentMaxPeopleInsideTower(), 404) << "one net praise raises the capacity";

    const double money = m.currentMoney;
    const int gems = t.game->PrefsManager().GetPremiumCurrency();
    const TowerActionOutcome collected = TowerRunAction(TowerCollectGreatWorkPrizeAction{}, m);
    ASSERT_TRUE(collected.IsDone());
    EXPECT_DOUBLE_EQ(m.currentMoney, money + 250'000.0);
    EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), gems + 1);
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconGreatWork);
    // Check gives a value that converts to true when the action is refused, so this expects a
    // refusal.
    EXPECT_TRUE(TowerCollectGreatWorkPrizeAction{}.Check(m)) << "nothing collected twice";

    // Same simulated day (the wall-clock hour changes at tick 3,600): no second praise.
    AdvanceTo(t, m, 2'700);
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconGreatWork);
    EXPECT_EQ(m.Notifications().currentCountOfGreatWorkToasts, 1);
}

TEST(TowerMatchNotifications, NoPraiseWithin900TicksOfAMissingBuildingCount) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 2);
    // As if a missing building had been counted at tick 900. The check at 1,800, which praises in
    // the test above, is then exactly 900 ticks later and has to pass, so praise waits for the one
    // at 2,700.
    m.Notifications().lastIncrementMissingBuildingToastTime = 900;
    AdvanceTo(t, m, 1'800);
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconGreatWork) << "900 after the count, not more";
    AdvanceTo(t, m, 2'700);
    EXPECT_TRUE(m.Notifications().currentShouldShowToastIconGreatWork);
}

TEST(TowerMatchNotifications, MissingBuildingFacesCountsAndForgetting) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 2);
    TowerMatchNotifications& checks = m.NotificationChecks();
    const TowerMatchNotificationState& s = m.Notifications();
    // A reference to the match's own counter. Writing it jumps in time without running ticks, so
    // only the check called below acts and no other notice interferes.
    int& tick = m.Clock().totalPlayedRealSeconds;
    const auto checkAt = [&](int at) {
        tick = at;
        checks.TickToastIconNewMissingBuilding();
    };
    AddMissing(m, O::COFFEE_BREAK, 3);
    checkAt(400);
    EXPECT_FALSE(s.currentShouldShowToastIconNewMissingBuilding) << "3 missing show nothing";
    EXPECT_TRUE(m.isPendingRefreshToastNewMissingMechanism);
    checkAt(401);
    EXPECT_FALSE(s.currentShouldShowToastIconNewMissingBuilding) << "checked at most every 3 ticks";
    AddMissing(m, O::COFFEE_BREAK, 1);
    // Three ticks after the check at 400, the earliest moment it looks again. The call at 401 did
    // nothing.
    checkAt(403);
    ASSERT_TRUE(s.currentShouldShowToastIconNewMissingBuilding);
    EXPECT_FALSE(s.currentShowToastIconNewMissingBuildingIsRedFace) << "4: a yellow face";
    EXPECT_EQ(s.currentShowToastIconNewMissingBuildingMissingCount, 4);
    EXPECT_EQ(s.currentShowToastIconNewMissingBuildingSampleBuildingTemplate, C::BUILD_CAFE_SMALL);
    EXPECT_EQ(s.lastIncrementMissingBuildingToastTime, 403) << "a yellow face only records";
    EXPECT_EQ(s.currentCountOfMissingBuildingToasts, 0);

    AddMissing(m, O::COFFEE_BREAK, 6);
    // Only 197 ticks after the record at 403, so the face turns red but nothing is counted.
    checkAt(600);
    EXPECT_TRUE(s.currentShowToastIconNewMissingBuildingIsRedFace) << "10: a red face";
    EXPECT_EQ(s.currentCountOfMissingBuildingToasts, 0) << "not 300 ticks since the last record";
    // Now 301 ticks have passed, but 10 is only 6 more than the recorded 4. Time and growth must
    // both be sufficient.
    checkAt(704);
    EXPECT_EQ(s.currentCountOfMissingBuildingToasts, 0) << "only 6 more than recorded";
    AddMissing(m, O::COFFEE_BREAK, 4);
    checkAt(707);
    EXPECT_EQ(s.currentCountOfMissingBuildingToasts, 1) << "14 is 10 more than the 4 recorded";
    EXPECT_EQ(s.lastIncrementMissingBuildingToastTime, 707);
    AddMissing(m, O::COFFEE_BREAK, 10);
    // The growth of 10 is there, 24 against 14, but only 293 ticks have passed since 707. At 1,008
    // it is 301 and the count goes up.
    checkAt(1'000);
    EXPECT_EQ(s.currentCountOfMissingBuildingToasts, 1) << "at most every 300 ticks";
    checkAt(1'008);
    EXPECT_EQ(s.currentCountOfMissingBuildingToasts, 2);
    // Two missing counts without any praise do not push the capacity below its base.
    EXPECT_EQ(m.VisitorFlow().GetCurrentMaxPeopleInsideTower(), 400) << "no net praise: the base capacity";

    // 810 ticks after the last count the outcomes are forgotten, and the icon goes at the next check.
    checkAt(1'817);
    EXPECT_FALSE(m.mapOutcomesByKey.empty());
    // 812 ticks after the count at 1,008, while the check at 1,817 was only at 809. This check
    // clears the outcomes but leaves the icon, which goes three ticks later when the check finds
    // nothing missing.
    checkAt(1'820);
    EXPECT_TRUE(m.mapOutcomesByKey.empty());
    checkAt(1'823);
    EXPECT_FALSE(s.currentShouldShowToastIconNewMissingBuilding);
}

TEST(TowerMatchNotifications, OpeningARedRequestForgetsItsOutcomes) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 2);
    EXPECT_TRUE(TowerOpenMissingBuildingNoticeAction{}.Check(m)) << "nothing shown";
    // Twelve is above the ten that make a red face, the kind whose opening forgets the outcomes.
    AddMissing(m, O::WORK_TWO_HOURS, 12);
    m.Clock().totalPlayedRealSeconds = 500;
    m.NotificationChecks().TickToastIconNewMissingBuilding();
    ASSERT_TRUE(m.Notifications().currentShowToastIconNewMissingBuildingIsRedFace);
    const TowerActionOutcome opened = TowerRunAction(TowerOpenMissingBuildingNoticeAction{}, m);
    ASSERT_TRUE(opened.IsDone());
    EXPECT_EQ(opened.result.count, 12);
    EXPECT_TRUE(m.mapOutcomesByKey.empty());
    // Three ticks on, because the check would ignore an earlier call and leave the icon as it was.
    m.Clock().totalPlayedRealSeconds = 503;
    m.NotificationChecks().TickToastIconNewMissingBuilding();
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconNewMissingBuilding);
}

TEST(TowerMatchNotifications, TheLowestUnreachableFloorWithAFinishedBuildingIsReported) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 4);
    const int g = m.GroundFloorIndex();
    // Long enough for a periodic check to fall within the wait, so the missing icon is a result
    // and not just a check that has not run.
    t.AdvanceSeconds(13);
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconFloorUnreachable) << "placeholders only";
    // The upper office goes in first and is also finished first, so the report has to move down
    // when the lower one is ready.
    ASSERT_TRUE(m.TryPlaceBuilding(C::BUILD_OFFICE_SMALL, {g + 3, 4}));
    // The id has to be read before the next placement, which overwrites it.
    TowerBuildingBaseRaw& upper = *m.GetBuildingById(m.lastUsedBuildingId);
    ASSERT_TRUE(m.TryPlaceBuilding(C::BUILD_OFFICE_SMALL, {g + 2, 4}));
    TowerBuildingBaseRaw& lower = *m.GetBuildingById(m.lastUsedBuildingId);
    t.AdvanceSeconds(13);
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconFloorUnreachable) << "still being built";
    // Shortens the construction so that it ends within the next tick. A single second must then be
    // enough, without waiting for the periodic check.
    upper.baseConstructionTimeLeftSecs = 0.5f;
    t.AdvanceSeconds(1);
    ASSERT_TRUE(m.Notifications().currentShouldShowToastIconFloorUnreachable)
        << "checked in the finishing tick";
    EXPECT_EQ(m.Notifications().currentShowToastIconFloorUnreachableFloorIndex, g + 3);
    lower.baseConstructionTimeLeftSecs = 0.5f;
    t.AdvanceSeconds(1);
    EXPECT_EQ(m.Notifications().currentShowToastIconFloorUnreachableFloorIndex, g + 2) << "the lowest one";
    const auto icons = m.NotificationChecks().GetShownIcons();
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons.back().iconType, TowerToastIconType::TOASTICON_FLOOR_UNREACHABLE);
    EXPECT_EQ(icons.back().floorIndex, g + 2);
    // Ends the use of both references, which must not be read after the sales. With no finished
    // building up there, the floors no longer count.
    ASSERT_TRUE(m.SellBuilding(lower));
    ASSERT_TRUE(m.SellBuilding(upper));
    t.AdvanceSeconds(13);
    EXPECT_FALSE(m.Notifications().currentShouldShowToastIconFloorUnreachable) << "cleared at the next check";
}

TEST(TowerMatchNotifications, TheFreeGiftComesAfterTenMinutesAndIsCollectedOnce) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 1);
    // Refers to the live state, so the checks below see each change the ticks make.
    const TowerMatchNotificationState& s = m.Notifications();
    AdvanceTo(t, m, 599);
    EXPECT_FALSE(s.currentShouldShowToastIconFreeGift) << "never in the session's first 600 ticks";
    // The gift depends on chance, so the test waits for it instead of naming a tick. At 2.5 %
    // every 10 ticks the average wait is 400 ticks, and the limit of 40,000 leaves almost 4,000
    // tries.
    while (!s.currentShouldShowToastIconFreeGift && m.TotalPlayedRealSeconds() < 40'000) {
        t.AdvanceSeconds(1);
    }
    ASSERT_TRUE(s.currentShouldShowToastIconFreeGift) << "a chance of 2.5 % every 10 ticks";
    EXPECT_DOUBLE_EQ(s.currentShowToastIconFreeGiftValueMoney, 100'000.0) << "a fifth of the least 500,000";
    EXPECT_EQ(s.currentShowToastIconFreeGiftLastShownTime, m.TotalPlayedRealSeconds());
    const int shownAt = m.TotalPlayedRealSeconds();
    // The gem is also left to chance. The number is kept before collecting so that the balance can
    // be compared with what was really offered.
    const int gems = s.currentShowToastIconFreeGiftValueGem;
    EXPECT_TRUE(gems == 0 || gems == 1);
    const double money = m.currentMoney;
    const int heldGems = t.game->PrefsManager().GetPremiumCurrency();
    ASSERT_TRUE(TowerRunAction(TowerCollectFreeGiftAction{}, m).IsDone());
    EXPECT_DOUBLE_EQ(m.currentMoney, money + 100'000.0);
    EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), heldGems + gems);
    EXPECT_FALSE(s.currentShouldShowToastIconFreeGift);
    EXPECT_TRUE(TowerCollectFreeGiftAction{}.Check(m)) << "nothing collected twice";
    // The pause is counted from the moment the gift was shown and not from its collection. One
    // tick before its end no gift may appear.
    AdvanceTo(t, m, shownAt + 539);
    EXPECT_FALSE(s.currentShouldShowToastIconFreeGift) << "540 ticks between gifts";
}

TEST(TowerMatchNotifications, TheWatchVideoOfferWaitsForItsTimesAndExpires) {
    TowerTestGame t;
    TowerCurrentMatch& m = QuietTower(t, 1);
    const TowerMatchNotificationState& s = m.Notifications();
    AdvanceTo(t, m, 1'499);
    EXPECT_FALSE(s.currentShouldShowToastIconWatchVideo) << "1,500 ticks since the last offer (none: tick 0)";
    while (!s.currentShouldShowToastIconWatchVideo && m.TotalPlayedRealSeconds() < 40'000) {
        t.AdvanceSeconds(1);
        // Checked on every tick of the wait, since the session's seconds modulo 3,600 give the
        // position within the hour of play.
        ASSERT_FALSE(s.currentShouldShowToastIconWatchVideo &&
                     m.Clock().thisSessionNonBkgSeconds % 3'600 < 120)
            << "never in the first 2 minutes of an hour of play";
    }
    ASSERT_TRUE(s.currentShouldShowToastIconWatchVideo);
    const int shownAt = m.TotalPlayedRealSeconds();
    // Which prize is offered is left to chance, so each kind is accepted: money together with 3
    // gems, extra people, or at least 14 minutes of double income.
    const bool hasOnePrize = (s.currentShowToastIconWatchVideoMoneyValue >= 1.0 &&
                              s.currentShowToastIconWatchVideoGemValue == 3) ||
                             s.currentShowToastIconWatchVideoPeopleValue > 0 ||
                             s.currentShowToastIconWatchVideoDoubleIncomeForMinutes >= 14;
    EXPECT_TRUE(hasOnePrize);
    t.AdvanceSeconds(60);
    // 60 of the offer's 120 ticks are over.
    EXPECT_FLOAT_EQ(s.currentShowToastIconWatchVideoProgressFactor, 0.5f);
    AdvanceTo(t, m, shownAt + 120);
    EXPECT_FALSE(s.currentShouldShowToastIconWatchVideo) << "an offer lives 120 ticks";
    EXPECT_FLOAT_EQ(s.currentShowToastIconWatchVideoProgressFactor, 0.0f);

    // After a watched video none is offered for five minutes; refusing one clears its prize.
    t.game->PrefsManager().SetHasWatchedRewardedVideoNow();
    const int watchedAt = m.TotalPlayedRealSeconds();
    // Stops one tick short of the 300 that must pass, because an offer may come from then on.
    while (m.TotalPlayedRealSeconds() < watchedAt + 299) {
        t.AdvanceSeconds(1);
        ASSERT_FALSE(s.currentShouldShowToastIconWatchVideo) << "within five minutes of a watched video";
    }
    // The offer is set by hand, so the refusal can be tested without waiting for another one by
    // chance.
    m.Notifications().currentShouldShowToastIconWatchVideo = true;
    m.Notifications().currentShowToastIconWatchVideoMoneyValue = 5.0;
    ASSERT_TRUE(TowerRunAction(TowerDismissWatchVideoOfferAction{}, m).IsDone());
    EXPECT_FALSE(s.currentShouldShowToastIconWatchVideo);
    // The prize has to go together with the icon, or its value would stay behind in the state
    // after the refusal.
    EXPECT_EQ(s.currentShowToastIconWatchVideoMoneyValue, 0.0);
    EXPECT_TRUE(TowerDismissWatchVideoOfferAction{}.Check(m));
}
