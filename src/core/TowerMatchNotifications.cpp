/*
 * Decides when the match's notification icons appear and which prizes they carry, then turns that
 * state into the list the screens show. The checks that raise an icon measure time in played
 * seconds, hold themselves back by the tick of their last check, and write their results into the
 * shared TowerMatchNotificationState, which GetShownIcons only reads. Money prizes grow with the
 * revenue of the last complete simulated day and have a minimum. The missing-building check also
 * affects the great-work praise, which stays away for a while after missing buildings were last
 * counted.
 */
#include "core/TowerMatchNotifications.h"

#include <algorithm>
#include <string>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchAdIncome.h"
#include "core/TowerMatchReportingManager.h"
#include "core/TowerPrizeRounding.h"
#include "core/TowerQuestManager.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerPathfindingManager.h"

namespace {

using Objective = TowerCharacterObjectiveType;
using C = TowerConstants;

// Great work.
constexpr int GEAT_WORK_MINIMUM_TIME_BETWEEN_CHECKS = 900;
constexpr int GREAT_WORK_MINIMUM_TIME_AFTER_LAST_MISSING_BUILDING = 900;
constexpr double GREAT_WORK_MINIMUM_MONEY_PRIZE = 250'000.0;
constexpr float GREAT_WORK_PRIZE_MIN_FACTOR_OF_DAILY_REVENUE = 0.05f;
constexpr float GREAT_WORK_PRIZE_MAX_FACTOR_OF_DAILY_REVENUE = 0.15f;
constexpr int GREAT_WORK_PRIZE_GEMS = 1;

// Free gift.
constexpr int FREE_GIFT_NOT_IN_FIRST_SESSION_SECONDS = 600;
constexpr int TOAST_ICON_CHECK_EVERY_TICKS = 10;
constexpr int TOAST_ICON_FREE_MONEY_MINIMUM_TIME_BETWEEN = 540;
// Chances are drawn from this range and pass at or below their limit: 250 lets about one free-gift
// draw in forty through, 100 about one watch-video draw in a hundred.
constexpr int CHANCE_DRAW_RANGE = 10'000;
constexpr int FREE_GIFT_CHANCE_AT_MOST = 250;
constexpr double FREE_GIFT_MINIMUM_MONEY_PRIZE = 500'000.0;
constexpr float FREE_GIFT_MIN_FACTOR_OF_DAILY_REVENUE = 0.1f;
constexpr float FREE_GIFT_MAX_FACTOR_OF_DAILY_REVENUE = 0.2f;
constexpr double FREE_GIFT_SHARE_OF_PRIZE = 0.2;
constexpr int PRIZE_DRAW_RANGE = 1'000;
constexpr int FREE_GIFT_GEM_AT_MOST = 40;

// Watch-video offer.
constexpr int WATCH_VIDEO_QUIET_TICKS_OF_EACH_HOUR = 120;
constexpr int TOAST_ICON_WATCH_VIDEO_MINIMUM_TIME_BETWEEN = 1'500;
constexpr int WATCH_VIDEO_CHANCE_AT_MOST = 100;
constexpr int WATCH_VIDEO_PEOPLE_PRIZE_ABOVE = 666;
constexpr int WATCH_VIDEO_PEOPLE_PRIZE_FROM_HOUR = 7;
constexpr float WATCH_VIDEO_PEOPLE_MIN_SHARE_OF_DAILY_FLOW = 0.6f;
constexpr float WATCH_VIDEO_PEOPLE_MAX_SHARE_OF_DAILY_FLOW = 0.95f;
constexpr int WATCH_VIDEO_DOUBLE_INCOME_PRIZE_ABOVE = 500;
constexpr int WATCH_VIDEO_DOUBLE_INCOME_MIN_MINUTES = 14;
constexpr int WATCH_VIDEO_DOUBLE_INCOME_MINUTES_END = 26;
constexpr double PRIZE_MULTIPLIER_WATCH_VIDEO_TOAST_PANEL_MONEY = 2.5;
constexpr int WATCH_VIDEO_MONEY_PRIZE_GEMS = 3;
constexpr double REWARDED_VIDEO_MINIMUM_REVENUE = 60'000.0;
constexpr double REWARDED_VIDEO_REVENUE_FACTOR_OF_DAILY_REVENUE = 0.15;

// Missing building.
constexpr int MISSING_BUILDING_CHECK_EVERY_TICKS = 3;
constexpr int MISSING_BUILDING_CHECK_EVERY_TICKS_CATCHING_UP = 300;
constexpr int MISSING_BUILDING_MINIMUM_COUNT_YELLOW = 4;
constexpr int MISSING_BUILDING_MINIMUM_COUNT_RED = 10;
constexpr int MISSING_BUILDING_INCREMENT_AFTER_TICKS = 300;
constexpr int MISSING_BUILDING_INCREMENT_AFTER_MORE_MISSING = 10;
constexpr int MISSING_BUILDING_FORGET_AFTER_TICKS = 810;

// Unreachable floor.
constexpr int FLOOR_UNREACHABLE_CHECK_EVERY_TICKS = 12;
constexpr int SECONDS_PER_MINUTE = 60;

}  // namespace

TowerMatchNotifications::TowerMatchNotifications(TowerCurrentMatch& m) : match(m) {}

double TowerMatchNotifications::LastDayRevenue() const {
    // Zero or low revenue needs no special case in the callers, as each puts a minimum under its
    // share of this value.
    return match.MatchReporting().GetTowerLastCompleteSimDayRevenue();
}

// --- Great work ---

void TowerMatchNotifications::TickCheckShowPraiseGreatWorkNotification() {
    if (match.GetGame().Ports().tutorial.IsTutorialEnabled()) {
        return;
    }
    TowerMatchNotificationState& s = match.Notifications();
    const int now = match.TotalPlayedRealSeconds();
    if (now - s.lastCheckShowPraiseGreatWorkTime < GEAT_WORK_MINIMUM_TIME_BETWEEN_CHECKS) {
        return;
    }
    // Stored whether or not praise follows, so a refused praise is tried again only after another
    // 900 ticks, and the pruning below keeps the same pace.
    s.lastCheckShowPraiseGreatWorkTime = now;
    BuildNotificationPraiseGreatWorkIfApplicable();
    // Outcomes older than a day and a half are no longer news; without this the table grows forever.
    match.RemoveOldObjectiveOutcomes(false);
}

void TowerMatchNotifications::BuildNotificationPraiseGreatWorkIfApplicable() {
    TowerMatchNotificationState& s = match.Notifications();
    if (s.hasGivenBonusTodayForNotMissingBuildings) {
        return;
    }
    // The missing-building check moves this tick when its icon first appears in yellow and when a
    // red face counts, so either puts the praise off for more than 900 ticks.
    if (match.TotalPlayedRealSeconds() - s.lastIncrementMissingBuildingToastTime <=
        GREAT_WORK_MINIMUM_TIME_AFTER_LAST_MISSING_BUILDING) {
        return;
    }
    // Set before the prize is drawn; while it stays set, later checks leave at the top and cannot
    // replace the prize or count the praise twice.
    s.hasGivenBonusTodayForNotMissingBuildings = true;
    const float factor = match.random.Range(GREAT_WORK_PRIZE_MIN_FACTOR_OF_DAILY_REVENUE,
                                            GREAT_WORK_PRIZE_MAX_FACTOR_OF_DAILY_REVENUE);
    // The minimum is applied before rounding. Revenue of 10,000,000 with a factor of 0.1 gives
    // 1,000,000, while 1,000,000 gives at most 150,000 and is lifted to 250,000.
    s.currentShowToastIconGreatWorkPrizeMoneyValue =
        TowerPrizeRounding::Round(std::max(GREAT_WORK_MINIMUM_MONEY_PRIZE, LastDayRevenue() * factor));
    s.currentShowToastIconGreatWorkPrizeGemValue = GREAT_WORK_PRIZE_GEMS;
    s.currentShouldShowToastIconGreatWork = true;
    ++s.currentCountOfGreatWorkToasts;
    match.RemoveOldObjectiveOutcomes(true);
}

// --- Free gift ---

void TowerMatchNotifications::TickToastIconFreeCashIfApplicable() {
    const TowerMatchClock& clock = match.Clock();
    if (clock.isGamePausedDueToSimulation ||
        clock.thisSessionNonBkgSeconds < FREE_GIFT_NOT_IN_FIRST_SESSION_SECONDS) {
        return;
    }
    TowerMatchNotificationState& s = match.Notifications();
    const int now = match.TotalPlayedRealSeconds();
    if (now - s.lastCheckIconToastFreeGiftTime < TOAST_ICON_CHECK_EVERY_TICKS) {
        return;
    }
    // Stored before the spacing and chance tests, so there is at most one draw in ten ticks.
    // Storing it only on success would allow a draw on each tick and make gifts come much sooner.
    s.lastCheckIconToastFreeGiftTime = now;
    if (now - s.currentShowToastIconFreeGiftLastShownTime < TOAST_ICON_FREE_MONEY_MINIMUM_TIME_BETWEEN) {
        return;
    }
    if (match.random.Range(0, CHANCE_DRAW_RANGE) > FREE_GIFT_CHANCE_AT_MOST) {
        return;
    }
    const float factor =
        match.random.Range(FREE_GIFT_MIN_FACTOR_OF_DAILY_REVENUE, FREE_GIFT_MAX_FACTOR_OF_DAILY_REVENUE);
    s.currentShouldShowToastIconFreeGift = true;
    // The minimum applies to the full prize and the share is taken afterwards, so the least gift
    // is 500,000 * 0.2 = 100,000 before rounding. Revenue of 10,000,000 with a factor of 0.15
    // gives 300,000.
    s.currentShowToastIconFreeGiftValueMoney = TowerPrizeRounding::Round(
        std::max(FREE_GIFT_MINIMUM_MONEY_PRIZE, LastDayRevenue() * factor) * FREE_GIFT_SHARE_OF_PRIZE);
    // Draws from 0 to 40 add one gem, about one gift in twenty-five.
    s.currentShowToastIconFreeGiftValueGem =
        match.random.Range(0, PRIZE_DRAW_RANGE) <= FREE_GIFT_GEM_AT_MOST ? 1 : 0;
    s.currentShowToastIconFreeGiftLastShownTime = now;
}

// --- Watch-video offer ---

void TowerMatchNotifications::TickToastIconWatchVideoIfApplicable() {
    const TowerMatchClock& clock = match.Clock();
    // No offer starts in the first two minutes of a session, nor in the first two of each further
    // hour of it, as the remainder starts again from zero.
    if (clock.thisSessionNonBkgSeconds % C::SECONDS_IN_ONE_HOUR < WATCH_VIDEO_QUIET_TICKS_OF_EACH_HOUR) {
        return;
    }
    TowerMatchNotificationState& s = match.Notifications();
    const int now = match.TotalPlayedRealSeconds();
    if (now - s.lastCheckIconToastWatchVideoTime < TOAST_ICON_CHECK_EVERY_TICKS) {
        return;
    }
    s.lastCheckIconToastWatchVideoTime = now;
    TowerGameManager& game = match.GetGame();
    // Comes after the ten-tick test, so the ad service is asked at most once per check and not on
    // each tick.
    if (clock.isGamePausedDueToSimulation || !game.Ports().ads.HasRewardedVideoLoaded() ||
        !game.HasElapsedMinimumTimeToShowRewardedVideo()) {
        return;
    }
    if (now - s.currentShowToastIconWatchVideoLastShownTime < TOAST_ICON_WATCH_VIDEO_MINIMUM_TIME_BETWEEN) {
        return;
    }
    if (match.random.Range(0, CHANCE_DRAW_RANGE) > WATCH_VIDEO_CHANCE_AT_MOST) {
        return;
    }
    s.currentShouldShowToastIconWatchVideo = true;
    s.currentShowToastIconWatchVideoProgressFactor = 0.0f;
    s.currentShowToastIconWatchVideoLastShownTime = now;
    // All prize fields are cleared because one branch below fills only its own. A value left from
    // the previous offer would otherwise show beside the new prize and count in
    // HasWatchVideoOfferPrize.
    s.currentShowToastIconWatchVideoMoneyValue = 0.0;
    s.currentShowToastIconWatchVideoGemValue = 0;
    s.currentShowToastIconWatchVideoPeopleValue = 0;
    s.currentShowToastIconWatchVideoDoubleIncomeForMinutes = 0;
    // About a third of the draws pass. Before hour 7 a passing draw still falls through to the
    // second draw, which splits the rest about evenly between double income and money. From hour 7
    // on the three prizes are thus about equally likely; earlier it is half double income and half
    // money.
    const bool isPeopleDraw = match.random.Range(0, PRIZE_DRAW_RANGE) > WATCH_VIDEO_PEOPLE_PRIZE_ABOVE;
    if (isPeopleDraw && match.SimulationInfo().currentHourOfDay >= WATCH_VIDEO_PEOPLE_PRIZE_FROM_HOUR) {
        const float share = match.random.Range(WATCH_VIDEO_PEOPLE_MIN_SHARE_OF_DAILY_FLOW,
                                               WATCH_VIDEO_PEOPLE_MAX_SHARE_OF_DAILY_FLOW);
        // The added visitor keeps the prize above zero even when the daily flow is zero, as zero
        // would read as no prize. A flow of 1,000 with a share of 0.75 gives 751.
        s.currentShowToastIconWatchVideoPeopleValue =
            static_cast<int>(share *
                             static_cast<float>(match.VisitorFlow().cacheIncomingPeopleDailyFlowByFoot)) +
            1;
    } else if (match.random.Range(0, PRIZE_DRAW_RANGE) > WATCH_VIDEO_DOUBLE_INCOME_PRIZE_ABOVE) {
        s.currentShowToastIconWatchVideoDoubleIncomeForMinutes =
            match.random.Range(WATCH_VIDEO_DOUBLE_INCOME_MIN_MINUTES, WATCH_VIDEO_DOUBLE_INCOME_MINUTES_END);
    } else {
        const TowerMatchAdIncome& ads = match.AdIncome();
        double money =
            TowerPrizeRounding::Round(
                GetWatchRewardedVideoPrizeMoney() * PRIZE_MULTIPLIER_WATCH_VIDEO_TOAST_PANEL_MONEY + 1.0) *
            ads.GetTowerBillboardBonusFactor();
        if (match.numRestarts > 0) {
            money *= ads.GetRestartBonusFactor();
        }
        s.currentShowToastIconWatchVideoMoneyValue = money;
        s.currentShowToastIconWatchVideoGemValue = WATCH_VIDEO_MONEY_PRIZE_GEMS;
    }
}

void TowerMatchNotifications::TickToastIconHideWatchVideoIconIfTimeElapsed() {
    TowerMatchNotificationState& s = match.Notifications();
    if (!s.currentShouldShowToastIconWatchVideo) {
        return;
    }
    // Measured from the tick the offer was made. Both numbers are converted before the division,
    // as whole numbers would give 0 until the life is over.
    const int shownFor = match.TotalPlayedRealSeconds() - s.currentShowToastIconWatchVideoLastShownTime;
    s.currentShowToastIconWatchVideoProgressFactor =
        static_cast<float>(shownFor) / static_cast<float>(WATCH_VIDEO_OFFER_LIFE_TICKS);
    if (s.currentShowToastIconWatchVideoProgressFactor >= 1.0f) {
        // Only the icon goes. The prize fields keep their values, so HasWatchVideoOfferPrize still
        // holds for a panel that was opened from the icon.
        s.currentShouldShowToastIconWatchVideo = false;
        s.currentShowToastIconWatchVideoProgressFactor = 0.0f;
    }
}

double TowerMatchNotifications::GetWatchRewardedVideoPrizeMoney() const {
    const TowerMatchAdIncome& ads = match.AdIncome();
    // The minimum decides below a daily revenue of 400,000: 200,000 gives 30,000, lifted to
    // 60,000, while 1,000,000 gives 150,000. The bonus factors multiply the result afterwards, so
    // they raise the minimum as well.
    double money = std::max(REWARDED_VIDEO_MINIMUM_REVENUE,
                            REWARDED_VIDEO_REVENUE_FACTOR_OF_DAILY_REVENUE * LastDayRevenue()) *
                   ads.GetTowerBillboardBonusFactor();
    if (match.numRestarts > 0) {
        money *= ads.GetRestartBonusFactor();
    }
    return money;
}

// --- Unreachable floor ---

void TowerMatchNotifications::RequestFloorUnreachableCheck() {
    // A negative tick skips the waiting time, so the next call checks at once. Zero would not do:
    // in the first 12 ticks of a match it would still count as a recent check.
    match.Notifications().lastCheckedFloorUnreachableTime = -1;
}

void TowerMatchNotifications::TickToastFloorUnreachableIfApplicable() {
    TowerMatchNotificationState& s = match.Notifications();
    const int now = match.TotalPlayedRealSeconds();
    if (s.lastCheckedFloorUnreachableTime >= 0 &&
        now - s.lastCheckedFloorUnreachableTime < FLOOR_UNREACHABLE_CHECK_EVERY_TICKS) {
        return;
    }
    s.lastCheckedFloorUnreachableTime = now;
    // Cleared before the search, so the icon goes away by itself once no floor qualifies. The
    // search runs upwards and stops at the first hit, so the lowest such floor is the one shown.
    s.currentShouldShowToastIconFloorUnreachable = false;
    s.currentShowToastIconFloorUnreachableFloorIndex = -1;
    TowerPathfindingManager& pathfinding = match.VerticalPathfinding();
    for (int f = match.unlockedFloorIndexMin; f <= match.unlockedFloorIndexMax; ++f) {
        const TowerFloorRaw* floor = match.GetFloor(f);
        if (floor == nullptr || floor->IsUnderConstruction() || pathfinding.IsFloorReachable(f)) {
            continue;
        }
        for (const TowerBuildingBaseRaw* b :
             floor->GetBuildingsArrayForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS)) {
            // A floor is reported only for a finished building that is not a tile piece; a floor
            // with nothing else on it may stay unreachable without an icon.
            if (b != nullptr && !b->Deleted() && !b->IsUnderBaseConstruction() &&
                !b->Template().IsTilePiece()) {
                s.currentShouldShowToastIconFloorUnreachable = true;
                s.currentShowToastIconFloorUnreachableFloorIndex = f;
                return;
            }
        }
    }
}

// --- Missing building ---

std::string_view TowerMatchNotifications::GetCommonSampleBuildingTemplateForGoal(
    TowerCharacterObjectiveType refObjectiveType) {
    switch (refObjectiveType) {
        case Objective::ENTER_TOWER:
            return C::BUILD_PARKING_SPOT_REGULAR;
        case Objective::WORK_TWO_HOURS:
            return C::BUILD_OFFICE_SMALL;
        case Objective::COFFEE_BREAK:
            return C::BUILD_CAFE_SMALL;
        case Objective::LUNCH_OR_DINNER:
            return C::BUILD_RESTAURANT_SIMPLE;
        case Objective::SHOPPING:
            return C::BUILD_SHOP_TINY;
        case Objective::HAPPY_HOUR_BAR:
            return C::BUILD_BAR_SMALL;
        case Objective::HOTEL_SLEEP:
            return C::BUILD_HOTEL_SMALL;
        case Objective::THEATRE:
            return C::BUILD_MOVIE_THEATRE;
        case Objective::EXIT_TOWER:
            return {};
    }
    // Reached only for a value outside the listed ones. As for EXIT_TOWER, the empty view becomes
    // an empty building code on the icon.
    return {};
}

void TowerMatchNotifications::TickToastIconNewMissingBuilding() {
    TowerMatchNotificationState& s = match.Notifications();
    const int now = match.TotalPlayedRealSeconds();
    // A catch-up runs many ticks in one frame: 1,400 of them would mean some 466 searches at every
    // third tick, but only four or five at every 300th.
    const int every = match.Clock().isGamePausedDueToSimulation
                          ? MISSING_BUILDING_CHECK_EVERY_TICKS_CATCHING_UP
                          : MISSING_BUILDING_CHECK_EVERY_TICKS;
    if (now - s.lastCheckIconToastNewMissingBuildingTime < every) {
        return;
    }
    s.lastCheckIconToastNewMissingBuildingTime = now;
    // Set before the early return below, so that hiding the icon asks for a refresh just as
    // showing it does.
    match.isPendingRefreshToastNewMissingMechanism = true;
    const auto largest = match.GetLargestMissingBuildingObjectiveType();
    if (!largest || largest->countOfElements < MISSING_BUILDING_MINIMUM_COUNT_YELLOW) {
        // Only the flag is dropped. The objective, count and building code keep their old values
        // and mean nothing until the flag is set again.
        s.currentShouldShowToastIconNewMissingBuilding = false;
        return;
    }
    // Must be read before the flag is set below; otherwise a first showing could not be told from
    // a continued one.
    const bool wasShown = s.currentShouldShowToastIconNewMissingBuilding;
    const int count = largest->countOfElements;
    s.currentShouldShowToastIconNewMissingBuilding = true;
    s.currentShowToastIconNewMissingBuildingObjective = largest->refObjectiveType;
    s.currentShowToastIconNewMissingBuildingMissingCount = count;
    s.currentShowToastIconNewMissingBuildingIsRedFace = count >= MISSING_BUILDING_MINIMUM_COUNT_RED;
    s.currentShowToastIconNewMissingBuildingSampleBuildingTemplate =
        std::string(GetCommonSampleBuildingTemplateForGoal(largest->refObjectiveType));
    if (s.currentShowToastIconNewMissingBuildingIsRedFace) {
        // Both the time and the growth since the last mark must suffice. If yellow appeared at
        // tick 1,000 with 4 missing, a red face with 10 missing at tick 1,400 does not count, as
        // only 6 were added; with 14 it does, and the next one needs 24.
        if (now - s.lastIncrementMissingBuildingToastTime > MISSING_BUILDING_INCREMENT_AFTER_TICKS &&
            count - s.lastIncrementMissingBuildingToastMissingCount >=
                MISSING_BUILDING_INCREMENT_AFTER_MORE_MISSING) {
            s.lastIncrementMissingBuildingToastTime = now;
            s.lastIncrementMissingBuildingToastMissingCount = count;
            ++s.currentCountOfMissingBuildingToasts;
        }
    } else if (!wasShown) {
        // A yellow face sets the marks only when it appears. While it stays, they keep their age,
        // so the forgetting below can come due.
        s.lastIncrementMissingBuildingToastTime = now;
        s.lastIncrementMissingBuildingToastMissingCount = count;
    }
    // Zero in either mark means nothing was marked yet. With a mark at tick 1,000, old outcomes
    // are removed from tick 1,810 on, provided the icon is still due, as the method has otherwise
    // returned above.
    if (s.lastIncrementMissingBuildingToastTime > 0 &&
        now - s.lastIncrementMissingBuildingToastTime >= MISSING_BUILDING_FORGET_AFTER_TICKS &&
        s.lastIncrementMissingBuildingToastMissingCount > 0) {
        match.RemoveOldObjectiveOutcomes(true);
    }
}

void TowerMatchNotifications::ResetHideMissingBuildingToast(std::string_view resetReason) {
    match.GetGame().Platform().log.Log("ResetHideMissingBuildingToast: " + std::string(resetReason));
    // No icon flag is changed in this body; TickToastIconNewMissingBuilding drops it at a check
    // that finds fewer than 4 missing.
    match.RemoveOldObjectiveOutcomes(true);
}

// --- What the screens show ---

std::vector<TowerNotificationIcon> TowerMatchNotifications::GetShownIcons() const {
    const TowerMatchNotificationState& s = match.Notifications();
    std::vector<TowerNotificationIcon> icons;
    // The reference points into the vector and holds only until the next call, whose push_back may
    // move the elements. Each block therefore fills its icon completely before another is added.
    const auto add = [&icons](TowerToastIconType type) -> TowerNotificationIcon& {
        icons.push_back({});
        icons.back().iconType = type;
        return icons.back();
    };
    if (!match.GetGame().Ports().tutorial.IsTutorialEnabled()) {
        TowerNotificationIcon& quest = add(TowerToastIconType::TOASTICON_QUEST);
        const TowerMatchQuestState& q = match.Quests();
        // The active quest is read only in this branch. A finished quest with its prize still
        // unpaid shows 100 percent, and without either the icon counts down to the next quest.
        if (q.HasUnfinishedQuest()) {
            quest.questProgressPercent = q.currentActiveQuest->GetQuestProgressPercent();
            quest.buildingCode = q.currentActiveQuest->refBuildingCode;
            quest.prizeMoney = q.currentActiveQuest->totalMoneyPrize;
            quest.prizeGems = q.currentActiveQuest->totalGemsPrize;
        } else if (q.HasUnpaidPrize()) {
            quest.questProgressPercent = 100;
        } else {
            quest.questTimeLeftMinutes = match.QuestManager().GetTimeLeftMinutesForNextQuest();
        }
    }
    if (s.currentShouldShowToastIconWatchVideo) {
        TowerNotificationIcon& icon = add(TowerToastIconType::TOASTICON_WATCH_VIDEO);
        icon.progressFactor = s.currentShowToastIconWatchVideoProgressFactor;
        icon.prizeMoney = s.currentShowToastIconWatchVideoMoneyValue;
        icon.prizeGems = s.currentShowToastIconWatchVideoGemValue;
        icon.prizePeople = s.currentShowToastIconWatchVideoPeopleValue;
        icon.prizeDoubleIncomeMinutes = s.currentShowToastIconWatchVideoDoubleIncomeForMinutes;
    }
    if (s.currentShouldShowToastIconFreeGift) {
        TowerNotificationIcon& icon = add(TowerToastIconType::TOASTICON_FREE_GIFT);
        icon.prizeMoney = s.currentShowToastIconFreeGiftValueMoney;
        icon.prizeGems = s.currentShowToastIconFreeGiftValueGem;
    }
    if (s.currentShouldShowToastIconGreatWork) {
        TowerNotificationIcon& icon = add(TowerToastIconType::TOASTICON_GREAT_WORK);
        icon.prizeMoney = s.currentShowToastIconGreatWorkPrizeMoneyValue;
        icon.prizeGems = s.currentShowToastIconGreatWorkPrizeGemValue;
    }
    if (s.currentShouldShowToastIconNewMissingBuilding) {
        TowerNotificationIcon& icon = add(TowerToastIconType::TOASTICON_NEW_MISSING_BUILDING);
        icon.missingCount = s.currentShowToastIconNewMissingBuildingMissingCount;
        icon.isRedFace = s.currentShowToastIconNewMissingBuildingIsRedFace;
        icon.buildingCode = s.currentShowToastIconNewMissingBuildingSampleBuildingTemplate;
    }
    if (s.prizeDoubleIncomeSeconds > 0) {
        TowerNotificationIcon& icon = add(TowerToastIconType::TOASTICON_DOUBLE_INCOME_ACTIVE);
        icon.secondsLeft =
            s.prizeDoubleIncomeStartTick + s.prizeDoubleIncomeSeconds - match.TotalPlayedRealSeconds();
        // Whole minutes, cut down but at least 1: with a start at tick 1,000 and 900 seconds, tick
        // 1,600 leaves 300 seconds and shows 5, while tick 1,850 leaves 50 and shows 1.
        icon.prizeDoubleIncomeMinutes = std::max(1, icon.secondsLeft / SECONDS_PER_MINUTE);
    }
    if (s.currentShouldShowToastIconFloorUnreachable) {
        add(TowerToastIconType::TOASTICON_FLOOR_UNREACHABLE).floorIndex =
            s.currentShowToastIconFloorUnreachableFloorIndex;
    }
    return icons;
}
