/*
 * Pays out the banner's accumulated advertising income once it is large enough. Check refuses an
 * empty balance first and a small one second, and Execute leaves the payout to the match's ad
 * income object and copies the amounts paid.
 */
#include "core/TowerCollectBannerIncomeAction.h"

#include "core/TowerCurrentMatch.h"

TowerActionCheck TowerCollectBannerIncomeAction::Check(TowerCurrentMatch& match) const {
    const TowerMatchAdIncome& ads = match.AdIncome();
    if (ads.GetCurrentBannerAccumIncome() <= 0.0 && ads.GetCurrentBannerAccumGemsInt() < 1) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::NOTHING_TO_COLLECT);
    }
    if (!ads.IsBannerAccumIncomeAbove20Percent()) {
        // With a limit of 1000 and a share of a fifth, the refusal names 200 as the amount needed.
        return TowerActionRefusal::Costing(
            TowerActionRefusalReason::INCOME_BELOW_COLLECT_SHARE,
            ads.GetBannerIncomeLimit() * TowerMatchAdIncome::COLLECT_SHARE_OF_LIMIT,
            ads.GetCurrentBannerAccumIncome());
    }
    return std::nullopt;
}

TowerActionResult TowerCollectBannerIncomeAction::Execute(TowerCurrentMatch& match) const {
    const TowerAdIncomeCollected paid = match.AdIncome().CollectAccumulatedBannerIncome();
    TowerActionResult result;
    result.money = paid.money;
    result.gems = paid.gems;
    return result;
}
