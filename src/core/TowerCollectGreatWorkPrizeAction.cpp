/*
 * Pays the great-work prize held in the match's notification state. The icon flag alone decides
 * Check, and Execute lowers it after paying, which keeps the prize from being collected twice.
 * Gems go to the preferences and money to the match as revenue.
 */
#include "core/TowerCollectGreatWorkPrizeAction.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"

TowerActionCheck TowerCollectGreatWorkPrizeAction::Check(TowerCurrentMatch& match) const {
    if (!match.Notifications().currentShouldShowToastIconGreatWork) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NOTHING_TO_COLLECT);
    }
    return std::nullopt;
}

TowerActionResult TowerCollectGreatWorkPrizeAction::Execute(TowerCurrentMatch& match) const {
    TowerMatchNotificationState& s = match.Notifications();
    TowerActionResult result;
    result.gems = s.currentShowToastIconGreatWorkPrizeGemValue;
    result.money = s.currentShowToastIconGreatWorkPrizeMoneyValue;
    // Gems and money are independent, so a prize may hold either or both. With neither, a log line
    // is written and the icon still goes.
    if (result.gems <= 0 && result.money <= 0.0) {
        match.GetGame().Platform().log.Log("(NonExcep) great work without a prize");
    }
    if (result.gems > 0) {
        match.GetGame().PrefsManager().IncreasePremiumCurrency(
            result.gems, TowerPremiumCurrencySourceType::OBTAINED_DAILY_PRIZE_NOT_MISSING_BUILDINGS);
    }
    if (result.money > 0.0) {
        match.IncreaseCashFromRevenue(result.money,
                                      TowerMoneyTransactionType::INCOME_DAILY_PRIZE_NOT_MISSING_BUILDINGS);
    }
    // The result already holds copies of the amounts, so resetting the state does not change what
    // is returned.
    s.currentShouldShowToastIconGreatWork = false;
    s.currentShowToastIconGreatWorkPrizeMoneyValue = 0.0;
    s.currentShowToastIconGreatWorkPrizeGemValue = 0;
    return result;
}
