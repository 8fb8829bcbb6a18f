/*
 * Sells the unlock of one building type in the running tower for gems. Check refuses an unknown
 * type, then one with nothing to buy, then too few gems; Execute notes the price, lets the match
 * do the unlock and throws if it declines.
 */
#include "core/TowerUnlockBuildingTypeAction.h"

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"

TowerActionCheck TowerUnlockBuildingTypeAction::Check(TowerCurrentMatch& match) const {
    using Reason = TowerActionRefusalReason;
    if (!match.config.HasBuildingTemplate(buildingCode)) {
        return TowerActionRefusal::Of(Reason::UNKNOWN_BUILDING_TYPE);
    }
    const int price = match.GetGemsPriceUnlockBuildingPrice(buildingCode);
    // A type whose rule is already met costs nothing: it unlocks by itself at the next recount.
    if (match.IsBuildingTypeUnlocked(buildingCode) || price <= 0) {
        return TowerActionRefusal::Of(Reason::ALREADY_UNLOCKED);
    }
    const int held = match.GetGame().PrefsManager().GetPremiumCurrency();
    // Holding exactly the price is enough: 5 gems pay for a price of 5.
    if (held < price) {
        return TowerActionRefusal::Costing(Reason::NOT_ENOUGH_GEMS, price, held);
    }
    return std::nullopt;
}

TowerActionResult TowerUnlockBuildingTypeAction::Execute(TowerCurrentMatch& match) const {
    TowerActionResult result;
    // The price is taken before the unlock, so the result reports what was asked while the type
    // was still locked.
    result.gems = match.GetGemsPriceUnlockBuildingPrice(buildingCode);
    if (!match.UnlockBuildingWithGems(buildingCode)) {
        throw TowerError("unlock executed without its check");
    }
    return result;
}
