/*
 * Trades the match's money for a fixed number of gems. Check compares the money with the current
 * price, and Execute reads that price again, takes the money and only then credits the gems. The
 * price has to be read before the credit, because the purchase raises it.
 */
#include "core/TowerBuyGemPackAction.h"

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"

TowerActionCheck TowerBuyGemPackAction::Check(TowerCurrentMatch& match) const {
    const double price = match.GetGame().GetSmallGemPackSoftCurrencyPrice();
    if (match.currentMoney < price) {
        return TowerActionRefusal::Costing(TowerActionRefusalReason::NOT_ENOUGH_MONEY, price,
                                           match.currentMoney);
    }
    return std::nullopt;
}

TowerActionResult TowerBuyGemPackAction::Execute(TowerCurrentMatch& match) const {
    TowerGameManager& game = match.GetGame();
    TowerActionResult result;
    result.money = game.GetSmallGemPackSoftCurrencyPrice();
    // A failed payment throws here, before any gems are credited.
    if (!match.SpendPriceIfAvailable(TowerMoneyTransactionType::SPEND_BUY_GEMS, result.money)) {
        throw TowerError("gem pack bought without its check");
    }
    // Adding gems bought with money also counts the purchase, which raises the next price.
    game.PrefsManager().IncreasePremiumCurrency(TowerConstants::GEMS_OF_SOFT_CURRENCY_PACK,
                                                TowerPremiumCurrencySourceType::PURCHASE_FOR_SOFT_CURRENCY);
    result.gems = TowerConstants::GEMS_OF_SOFT_CURRENCY_PACK;
    // The gems are credited outside the match, so the match asks for a save to keep its reduced
    // money in step with them.
    match.isPendingSaveNow = true;
    return result;
}
