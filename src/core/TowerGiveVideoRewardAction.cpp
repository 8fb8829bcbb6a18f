/*
 * Checks that a watched video's prize still has somewhere to go, then pays it. Check looks for the
 * live match the flow names and, for two of the types, its building; Execute dereferences both
 * without testing again, so it has to follow a Check that refused nothing, before the match or
 * building can change. Execute then splits by type: unlocking and accelerating change the match
 * and return, while the other types share one payout at the end that is chosen by the amounts in
 * the flow.
 */
#include "core/TowerGiveVideoRewardAction.h"

#include <algorithm>
#include <string_view>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"

namespace {

using Reason = TowerActionRefusalReason;
using Type = TowerRewardedVideoType;

constexpr std::string_view SOUND_MONEY_COINS = "money_coins";
constexpr int SECONDS_PER_MINUTE = 60;
// Changing either shared constant changes how much time a single video takes off.
constexpr float ACCELERATED_SECONDS =
    static_cast<float>(TowerConstants::GEMS_PRIZE_REWARDED_VIDEO_TO_ACCEL_BUILDING *
                       TowerConstants::GEMS_SPEND_REDUCE_BUILDING_TIME_SECONDS);
// What is left of a countdown shortened below a second: the next tick finishes it.
constexpr float FINISHES_AT_NEXT_TICK_SECONDS = 0.5f;

// A billboard video only needs its building to exist: Execute shares the money among the
// billboards instead of paying that one alone.
bool NeedsBuilding(Type type) {
    return type == Type::BILLBOARD_REWARDED_VIDEO || type == Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING;
}

// A countdown of at least a second loses the video's time; what would be left of it is half a second.
bool Shorten(float& secondsLeft) {
    // Zero counts as below a second too; the false return lets Execute try another countdown.
    if (secondsLeft < 1.0f) {
        return false;
    }
    secondsLeft -= ACCELERATED_SECONDS;
    // A remainder of 0.8 and one of -200 both become 0.5, so the countdown stays above zero.
    if (secondsLeft <= 1.0f) {
        secondsLeft = FINISHES_AT_NEXT_TICK_SECONDS;
    }
    return true;
}

}  // namespace

TowerActionCheck TowerGiveVideoRewardAction::Check(TowerGameManager& game) const {
    if (flow.rewardedVideoType == Type::NONE) {
        return TowerActionRefusal::Of(Reason::NO_SUCH_VIDEO_REWARD);
    }
    const TowerCurrentMatch* match = game.CurrentMatch();
    // The null test comes first because the other two read the match. The id is compared since
    // another tower may be open by now.
    if (match == nullptr || match->matchId != flow.matchId || !match->isMatchLive) {
        return TowerActionRefusal::Of(Reason::TOWER_LEFT, flow.matchId);
    }
    if (NeedsBuilding(flow.rewardedVideoType)) {
        const TowerBuildingBaseRaw* b = match->GetBuildingById(flow.refBuildingId);
        // The lookup's result is tested for deletion as well, so a building marked deleted is
        // refused like one not found.
        if (b == nullptr || b->Deleted()) {
            return TowerActionRefusal::Of(Reason::BUILDING_GONE, flow.refBuildingId);
        }
    }
    // An empty result is the pass.
    return std::nullopt;
}

TowerActionResult TowerGiveVideoRewardAction::Execute(TowerGameManager& game) const {
    TowerCurrentMatch& match = *game.CurrentMatch();
    TowerPorts& ports = game.Ports();
    TowerActionResult result;
    result.buildingId = flow.refBuildingId;
    switch (flow.rewardedVideoType) {
        case Type::WATCH_VIDEO_TO_UNLOCK_BUILDING: {
            const auto& bought = match.purchasedUnlockedBuildings;
            // The search keeps the list free of duplicates: a second video for the same code adds
            // nothing.
            if (std::find(bought.begin(), bought.end(), flow.buildingCodeToUnlock) == bought.end()) {
                match.AddPurchasedUnlockedBuilding(flow.buildingCodeToUnlock);
            }
            return result;
        }
        case Type::WATCH_VIDEO_TO_ACCELERATE_BUILDING: {
            TowerBuildingBaseRaw& b = *match.GetBuildingById(flow.refBuildingId);
            // Base construction goes first and the module is tried only if that had under a second
            // left, so one video shortens one countdown at most.
            if (Shorten(b.baseConstructionTimeLeftSecs)) {
                // This is the time still left, not the time taken off.
                result.seconds = b.baseConstructionTimeLeftSecs;
            } else if (Shorten(b.moduleBeingUpgradedTimeLeftSecs)) {
                result.seconds = b.moduleBeingUpgradedTimeLeftSecs;
            }
            return result;
        }
        case Type::BILLBOARD_REWARDED_VIDEO:
        case Type::GEM_SHOP_WATCH_VIDEO_FOR_GEMS:
        case Type::TOAST_PANEL_REWARDED_VIDEO:
            break;
        // Check refuses NONE, so this is reached only when Execute runs without it.
        case Type::NONE:
            throw TowerError("GiveRewardNow - unimplemented reward type: " +
                             TowerRewardedVideoTypeMethods::GetStringOfType(flow.rewardedVideoType));
    }
    // One branch pays: money and gems can come together, but with either of them set, people and
    // double income in the same flow are ignored.
    if (flow.prizeMoney > 0.0 || flow.prizeGems > 0) {
        ports.toasts.ShowBasicToast(
            game.TranslationManager().GetVideoRewardPhraseGemsAndMoney(flow.prizeGems, flow.prizeMoney));
        ports.sound.PlayNamedSound(std::string(SOUND_MONEY_COINS));
        if (flow.prizeGems > 0) {
            game.PrefsManager().IncreasePremiumCurrency(
                flow.prizeGems, TowerPremiumCurrencySourceType::OBTAINED_FROM_WATCHING_REWARDED_VIDEO);
            result.gems = flow.prizeGems;
        }
        if (flow.prizeMoney > 0.0) {
            // Billboard money is booked on the billboards; for the other types it goes to the
            // tower without a building.
            if (flow.rewardedVideoType == Type::BILLBOARD_REWARDED_VIDEO) {
                match.AdIncome().GiveBillboardRevenue(flow.prizeMoney);
            } else {
                match.IncreaseCashFromRevenue(flow.prizeMoney, TowerMoneyTransactionType::INCOME_FROM_ADS);
            }
            result.money = flow.prizeMoney;
        }
    } else if (flow.prizeAddPeople > 0) {
        ports.toasts.ShowBasicToast(
            game.TranslationManager().GetVideoRewardIncomingPeople(flow.prizeAddPeople));
        TowerVisitorFlow& visitors = match.VisitorFlow();
        for (auto& person :
             visitors.GeneratePeopleToRelease(TowerPeopleSourceType::FOOT, flow.prizeAddPeople)) {
            visitors.incomingPeopleByFoot.push_back(std::move(person));
        }
        result.count = flow.prizeAddPeople;
    } else if (flow.doubleIncomeMinutes > 0) {
        ports.toasts.ShowBasicToast(
            game.TranslationManager().GetVideoRewardDoubleIncome(flow.doubleIncomeMinutes));
        TowerMatchNotificationState& s = match.Notifications();
        // Both values are overwritten, so a new prize replaces a running one instead of extending
        // it: 10 minutes means 600 s from the present played time.
        s.prizeDoubleIncomeSeconds = flow.doubleIncomeMinutes * SECONDS_PER_MINUTE;
        s.prizeDoubleIncomeStartTick = match.TotalPlayedRealSeconds();
        result.seconds = static_cast<float>(s.prizeDoubleIncomeSeconds);
    }
    return result;
}
