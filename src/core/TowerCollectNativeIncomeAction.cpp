/*
 * Pays out the accumulated native-advert income once it reaches the required share of its limit.
 * Check separates having nothing from having too little, and Execute passes on what the ad income
 * object says it paid.
 */
#include "core/TowerCollectNativeIncomeAction.h"

#include "core/TowerCurrentMatch.h"

TowerActionCheck TowerCollectNativeIncomeAction::Check(TowerCurrentMatch& match) const {
    const TowerMatchAdIncome& ads = match.AdIncome();
    // Gems count only when whole, so without money a fraction of a gem is still nothing to
    // collect.
    if (ads.GetCurrentNativeAccumIncome() <= 0.0 && ads.GetCurrentNativeAccumGemsInt() < 1) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NOTHING_TO_COLLECT);
    }
    if (!ads.IsBillboardNativeAccumIncomeAbove20Percent()) {
        return TowerActionRefusal::Costing(
            TowerActionRefusalReason::INCOME_BELOW_COLLECT_SHARE,
            ads.GetNativeIncomeLimit() * TowerMatchAdIncome::COLLECT_SHARE_OF_LIMIT,
            ads.GetCurrentNativeAccumIncome());
    }
    return std::nullopt;
}

TowerActionResult TowerCollectNativeIncomeAction::Execute(TowerCurrentMatch& match) const {
    const TowerAdIncomeCollected paid = match.AdIncome().CollectAccumulatedNativeIncome();
    TowerActionResult result;
    result.money = paid.money;
    result.gems = paid.gems;
    return result;
}
