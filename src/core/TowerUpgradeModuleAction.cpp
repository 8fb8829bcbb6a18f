/*
 * Raises one module of one building by a level for money. Check asks the match whether the module
 * may be upgraded and then compares the price with the money held; Execute starts the upgrade,
 * reports price and time, and throws if the match declines.
 */
#include "core/TowerUpgradeModuleAction.h"

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"

TowerActionCheck TowerUpgradeModuleAction::Check(TowerCurrentMatch& match) const {
    const TowerBuildingBaseRaw* b = match.GetBuildingById(buildingId);
    if (b == nullptr) {
        return TowerActionRefusal::Of(TowerActionRefusalReason::BUILDING_GONE);
    }
    // The match judges the module before its level is read and priced below.
    if (TowerActionCheck refusal = match.GetModuleUpgradeRefusal(*b, moduleIndex)) {
        return refusal;
    }
    const int level = b->moduleLevelIndexArray[static_cast<std::size_t>(moduleIndex)];
    const double price = match.GetConstructionPriceUpgrade(b->TypeCode(), moduleIndex, level);
    if (match.currentMoney < price) {
        return TowerActionRefusal::Costing(TowerActionRefusalReason::NOT_ENOUGH_MONEY, price,
                                           match.currentMoney);
    }
    return std::nullopt;
}

TowerActionResult TowerUpgradeModuleAction::Execute(TowerCurrentMatch& match) const {
    TowerBuildingBaseRaw& b = *match.GetBuildingById(buildingId);
    TowerActionResult result;
    const int level = b.moduleLevelIndexArray[static_cast<std::size_t>(moduleIndex)];
    // Priced at the level held before the start, the same level Check used.
    result.money = match.GetConstructionPriceUpgrade(b.TypeCode(), moduleIndex, level);
    if (!match.StartModuleUpgrade(b, moduleIndex)) {
        throw TowerError("upgrade executed without its check");
    }
    result.buildingId = buildingId;
    result.seconds = b.moduleBeingUpgradedTimeLeftSecs;
    return result;
}
