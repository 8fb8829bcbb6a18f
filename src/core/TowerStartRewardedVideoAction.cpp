/*
 * Starts a rewarded video and fixes its prize at that moment. Check first asks whether the reward
 * itself is available, then whether enough time has passed and a video is loaded. Execute fills a
 * flow record with the prize or the target for the video's type, hands it to the ads port, and
 * reports the same amounts to the caller. It does not repeat the checks, so a passed Check must
 * come first.
 */
#include "core/TowerStartRewardedVideoAction.h"

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerDismissWatchVideoOfferAction.h"
#include "core/TowerGameManager.h"
#include "core/TowerRewardedVideoFlowData.h"
#include "data/TowerConfigTextFiles.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

using Reason = TowerActionRefusalReason;
using Type = TowerRewardedVideoType;

// Treats an id of zero or less, an unknown id and a deleted building alike: all give nullptr, so
// callers need one test.
const TowerBuildingBaseRaw* StandingBuilding(const TowerCurrentMatch& match, int buildingId) {
    const TowerBuildingBaseRaw* b = buildingId > 0 ? match.GetBuildingById(buildingId) : nullptr;
    return b != nullptr && !b->Deleted() ? b : nullptr;
}

// Judges only the reward. Each known type returns from its own case, and what leaves the switch is
// refused.
TowerActionCheck CheckWhatTheVideoIsFor(const TowerStartRewardedVideoAction& a, TowerCurrentMatch& match) {
    switch (a.rewardedVideoType) {
        case Type::TOAST_PANEL_REWARDED_VIDEO:
            if (!match.Notifications().HasWatchVideoOfferPrize()) {
                return TowerActionRefusal::Of(Reason::NO_NOTICE_SHOWN);
            }
            return std::nullopt;
        case Type::BILLBOARD_REWARDED_VIDEO: {
            const TowerBuildingBaseRaw* b = StandingBuilding(match, a.buildingId);
            if (b == nullptr) {
                return TowerActionRefusal::Of(Reason::BUILDING_GONE);
            }
            if (b->InnerType() != TowerBuildingInnerMechanicsType::INNER_BILLBOARD) {
                return TowerActionRefusal::Of(Reason::NOT_A_BILLBOARD);
            }
            return std::nullopt;
        }
        case Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING: {
            const TowerBuildingBaseRaw* b = StandingBuilding(match, a.buildingId);
            if (b == nullptr) {
                return TowerActionRefusal::Of(Reason::BUILDING_GONE);
            }
            if (!b->IsBuildingOrUpgradingModule()) {
                return TowerActionRefusal::Of(Reason::NOTHING_TO_FINISH);
            }
            return std::nullopt;
        }
        case Type::WATCH_VIDEO_TO_UNLOCK_BUILDING: {
            // The code must have a template before its unlock state and price are asked for.
            if (!match.config.HasBuildingTemplate(a.buildingCode)) {
                return TowerActionRefusal::Of(Reason::UNKNOWN_BUILDING_TYPE);
            }
            if (match.IsBuildingTypeUnlocked(a.buildingCode)) {
                return TowerActionRefusal::Of(Reason::ALREADY_UNLOCKED);
            }
            const int price = match.GetGemsPriceUnlockBuildingPrice(a.buildingCode);
            // A price equal to the maximum still passes; only a higher one is refused, and the
            // refusal carries it.
            if (price > TowerConstants::MAXIMUM_GEM_PRICE_TO_ALLOW_WATCH_VIDEO) {
                return TowerActionRefusal::Of(Reason::VIDEO_UNLOCK_PRICE_TOO_HIGH, price);
            }
            return std::nullopt;
        }
        // The shop's video has no condition of its own, so only the shared time and loading checks
        // remain.
        case Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS:
            return std::nullopt;
        case Type::NONE:
            break;
    }
    return TowerActionRefusal::Of(Reason::NO_SUCH_VIDEO_REWARD);
}

}  // namespace

TowerActionCheck TowerStartRewardedVideoAction::Check(TowerCurrentMatch& match) const {
    // Asked first, so a player whose billboard is gone learns that instead of being told to wait.
    if (TowerActionCheck refusal = CheckWhatTheVideoIsFor(*this, match)) {
        return refusal;
    }
    TowerGameManager& game = match.GetGame();
    // The player is told to wait before being told there is no video: the wait is what they can act on.
    if (!game.HasElapsedMinimumTimeToShowRewardedVideo()) {
        return TowerActionRefusal::Of(Reason::VIDEO_TOO_SOON);
    }
    if (!game.Ports().ads.HasRewardedVideoLoaded()) {
        return TowerActionRefusal::Of(Reason::NO_VIDEO_LOADED);
    }
    return std::nullopt;
}

TowerActionResult TowerStartRewardedVideoAction::Execute(TowerCurrentMatch& match) const {
    TowerRewardedVideoFlowData flow = TowerRewardedVideoFlowData::StartedIn(match, rewardedVideoType);
    const TowerMatchNotificationState& offer = match.Notifications();
    switch (rewardedVideoType) {
        case Type::TOAST_PANEL_REWARDED_VIDEO:
            // The prize is copied before the offer is cleared: the video pays what the offer showed.
            flow.prizeGems = offer.currentShowToastIconWatchVideoGemValue;
            flow.prizeMoney = offer.currentShowToastIconWatchVideoMoneyValue;
            flow.prizeAddPeople = offer.currentShowToastIconWatchVideoPeopleValue;
            flow.doubleIncomeMinutes = offer.currentShowToastIconWatchVideoDoubleIncomeForMinutes;
            break;
        case Type::BILLBOARD_REWARDED_VIDEO:
            flow.refBuildingId = buildingId;
            flow.prizeGems = TowerConstants::GEMS_PRIZE_REWARDED_VIDEO_ON_BILLBOARD;
            // The money is worked out now and stored in the flow, so later changes in the match do
            // not alter this figure.
            flow.prizeMoney = match.NotificationChecks().GetWatchRewardedVideoPrizeMoney();
            break;
        case Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING:
            // This reward is a target and not an amount, so the flow carries the building and its
            // prize fields are left as StartedIn gave them.
            flow.refBuildingId = buildingId;
            break;
        case Type::WATCH_VIDEO_TO_UNLOCK_BUILDING:
            flow.buildingCodeToUnlock = buildingCode;
            break;
        case Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS:
            flow.prizeGems = TowerConstants::GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP;
            break;
        case Type::NONE:
            break;
    }
    TowerActionResult result;
    result.gems = flow.prizeGems;
    result.money = flow.prizeMoney;
    result.buildingId = flow.refBuildingId;
    // The result is filled before this call because both outcomes report the prize. On failure
    // count keeps its default and the offer is not dismissed.
    if (!match.GetGame().Ports().ads.StartRewardedVideoFlow(flow)) {
        return result;
    }
    result.count = 1;
    // The offer goes only once its video has started; other types leave it alone.
    if (rewardedVideoType == Type::TOAST_PANEL_REWARDED_VIDEO) {
        TowerDismissWatchVideoOfferAction{}.Execute(match);
    }
    return result;
}
