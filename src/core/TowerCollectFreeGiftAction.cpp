/*
 * Pays the gift held in the match's notification state. Check looks only at the icon flag; Execute
 * credits gems to the preferences and money to the match as revenue, then clears the flag and the
 * amounts so that a second Check refuses.
 */
#include "core/TowerCollectFreeGiftAction.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"

TowerActionCheck TowerCollectFreeGiftAction::Check(TowerCurrentMatch& match) const {
    if (!match.Notifications().currentShouldShowToastIconFreeGift) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NOTHING_TO_COLLECT);
    }
    return std::nullopt;
}

TowerActionResult TowerCollectFreeGiftAction::Execute(TowerCurrentMatch& match) const {
    TowerMatchNotificationState& s = match.Notifications();
    TowerActionResult result;
    result.gems = s.currentShowToastIconFreeGiftValueGem;
    result.money = s.currentShowToastIconFreeGiftValueMoney;
    // A gift without a prize is only logged: both payments are skipped, but the icon is still
    // cleared below and does not stay on screen.
    if (result.gems <= 0 && result.money <= 0.0) {
        match.GetGame().Platform().log.Log("(NonExcep) free gift without a prize");
    }
    if (result.gems > 0) {
        match.GetGame().PrefsManager().IncreasePremiumCurrency(
            result.gems, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    }
    if (result.money > 0.0) {
        match.IncreaseCashFromRevenue(result.money, TowerMoneyTransactionType::INCOME_TOAST_FREE_GIFT);
    }
    s.currentShouldShowToastIconFreeGift = false;
    s.currentShowToastIconFreeGiftValueMoney = 0.0;
    s.currentShowToastIconFreeGiftValueGem = 0;
    return result;
}
