/*
 * Checks whether the offered video can be watched now and, on execution, pays the prize the offer
 * held. Check goes through the refusals in order and returns the first that applies. Execute
 * copies the notification state, dismisses the offer, notes the watch in the preferences and then
 * pays one kind of prize, reporting it in the result.
 */
#include "core/TowerWatchVideoOfferAction.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerDismissWatchVideoOfferAction.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerCharacterRaw.h"

namespace {
constexpr const char* SOUND_MONEY_COINS = "money_coins";
constexpr int SECONDS_PER_MINUTE = 60;
}  // namespace

TowerActionCheck TowerWatchVideoOfferAction::Check(TowerCurrentMatch& match) const {
    if (!match.Notifications().HasWatchVideoOfferPrize()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NO_NOTICE_SHOWN);
    }
    TowerGameManager& game = match.GetGame();
    // The wait is told before the missing video: it is what the player can act on.
    if (!game.HasElapsedMinimumTimeToShowRewardedVideo()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::VIDEO_TOO_SOON);
    }
    if (!game.Ports().ads.HasRewardedVideoLoaded()) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NO_VIDEO_LOADED);
    }
    // An empty result means no refusal, so Execute may follow.
    return std::nullopt;
}

TowerActionResult TowerWatchVideoOfferAction::Execute(TowerCurrentMatch& match) const {
    TowerGameManager& game = match.GetGame();
    TowerPorts& ports = game.Ports();
    // The prize is taken before the offer goes: the video pays what the offer showed.
    const TowerMatchNotificationState offer = match.Notifications();
    TowerDismissWatchVideoOfferAction{}.Execute(match);
    game.PrefsManager().SetHasWatchedRewardedVideoNow();
    TowerActionResult result;
    const TowerTranslationManager& texts = game.TranslationManager();
    // Prize kinds are tried in a fixed order and just the first match is paid: money of at least
    // 1, then people, then double income for whatever remains. Gems are read only in the money
    // branch.
    if (offer.currentShowToastIconWatchVideoMoneyValue >= 1.0) {
        result.money = offer.currentShowToastIconWatchVideoMoneyValue;
        result.gems = offer.currentShowToastIconWatchVideoGemValue;
        ports.toasts.ShowBasicToast(texts.GetVideoRewardPhraseGemsAndMoney(result.gems, result.money));
        ports.sound.PlayNamedSound(SOUND_MONEY_COINS);
        // A money prize may carry no gems; the premium currency is then left alone.
        if (result.gems > 0) {
            game.PrefsManager().IncreasePremiumCurrency(
                result.gems, TowerPremiumCurrencySourceType::OBTAINED_FROM_WATCHING_REWARDED_VIDEO);
        }
        match.IncreaseCashFromRevenue(result.money, TowerMoneyTransactionType::INCOME_FROM_ADS);
    } else if (offer.currentShowToastIconWatchVideoPeopleValue > 0) {
        result.count = offer.currentShowToastIconWatchVideoPeopleValue;
        ports.toasts.ShowBasicToast(texts.GetVideoRewardIncomingPeople(result.count));
        TowerVisitorFlow& visitors = match.VisitorFlow();
        // The new people are moved into the list of those arriving on foot, behind the ones
        // already waiting there.
        for (auto& person : visitors.GeneratePeopleToRelease(TowerPeopleSourceType::FOOT, result.count)) {
            visitors.incomingPeopleByFoot.push_back(std::move(person));
        }
    } else {
        const int minutes = offer.currentShowToastIconWatchVideoDoubleIncomeForMinutes;
        ports.toasts.ShowBasicToast(texts.GetVideoRewardDoubleIncome(minutes));
        // The live state is fetched again because the offer is a constant copy, and the bonus has
        // to be written into the match itself.
        TowerMatchNotificationState& s = match.Notifications();
        // Kept as a length in seconds plus a start in played real seconds: 3 minutes become 180,
        // counted from the tick stored next.
        s.prizeDoubleIncomeSeconds = minutes * SECONDS_PER_MINUTE;
        s.prizeDoubleIncomeStartTick = match.TotalPlayedRealSeconds();
        result.seconds = static_cast<float>(s.prizeDoubleIncomeSeconds);
    }
    return result;
}
