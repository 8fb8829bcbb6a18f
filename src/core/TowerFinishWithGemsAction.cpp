/*
 * Spends gems to shorten the construction or module upgrade of one building. Check refuses when
 * the building is gone, the remaining time has no price, or no gems are held; Execute lets the
 * match do the work and reports what was spent and what time remains.
 */
#include "core/TowerFinishWithGemsAction.h"

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

// Base construction takes precedence; otherwise the module upgrade's time is used.
float TimeLeft(const TowerBuildingBaseRaw& b) {
    return b.IsUnderBaseConstruction() ? b.baseConstructionTimeLeftSecs : b.moduleBeingUpgradedTimeLeftSecs;
}

}  // namespace

TowerActionCheck TowerFinishWithGemsAction::Check(TowerCurrentMatch& match) const {
    using Reason = TowerActionRefusalReason;
    const TowerBuildingBaseRaw* b = match.GetBuildingById(buildingId);
    if (b == nullptr || b->Deleted()) {
        return TowerActionRefusal::Of(Reason::BUILDING_GONE);
    }
    const int price = TowerCurrentMatch::GetFinishNowGemsPrice(TimeLeft(*b));
    // A zero price means the time left is too short for an offer.
    if (price == 0) {
        return TowerActionRefusal::Of(Reason::NOTHING_TO_FINISH,
                                      TowerConstants::MAX_SECONDS_LEFT_WITHOUT_GEM_OFFER);
    }
    // Fewer gems than the full price still buy part of the time; none buy nothing (the shop opens).
    const int held = match.GetGame().PrefsManager().GetPremiumCurrency();
    if (held <= 0) {
        return TowerActionRefusal::Costing(Reason::NOT_ENOUGH_GEMS, price, held);
    }
    return std::nullopt;
}

TowerActionResult TowerFinishWithGemsAction::Execute(TowerCurrentMatch& match) const {
    TowerBuildingBaseRaw& b = *match.GetBuildingById(buildingId);
    TowerPrefsManager& prefs = match.GetGame().PrefsManager();
    TowerActionResult result;
    result.buildingId = buildingId;
    const int before = prefs.GetPremiumCurrency();
    if (!match.AccelerateBuildingWithGems(b)) {
        throw TowerError("finishing with gems executed without its check");
    }
    // Measured from the balance, because a partial payment can cost less than the full price.
    result.gems = before - prefs.GetPremiumCurrency();
    result.seconds = TimeLeft(b);
    return result;
}
