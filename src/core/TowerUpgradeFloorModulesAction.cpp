/*
 * Upgrades one module in the buildings that share the chosen building's type, floor and module
 * level. Check needs at least one startable upgrade and the money for one; Execute leaves the
 * starting to the match and reports how many began and what they cost.
 */
#include "core/TowerUpgradeFloorModulesAction.h"

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"

TowerActionCheck TowerUpgradeFloorModulesAction::Check(TowerCurrentMatch& match) const {
    using Reason = TowerActionRefusalReason;
    const TowerBuildingBaseRaw* b = match.GetBuildingById(buildingId);
    if (b == nullptr || b->Deleted()) {
        return TowerActionRefusal::Of(Reason::BUILDING_GONE);
    }
    if (moduleIndex < 0 || moduleIndex >= static_cast<int>(b->Template().moduleTemplates.size())) {
        // The refusal carries a one-based number: index 0 is reported as module 1.
        return TowerActionRefusal::Of(Reason::NO_SUCH_MODULE, moduleIndex + 1);
    }
    const int level = b->moduleLevelIndexArray[static_cast<std::size_t>(moduleIndex)];
    const int floorIndex = b->positionCoords.floorIndex;
    if (match.GetStartableUpgradesOnFloor(floorIndex, b->TypeCode(), moduleIndex, level).empty()) {
        return TowerActionRefusal::Of(Reason::NO_UPGRADE_ON_FLOOR, floorIndex);
    }
    const double price = match.GetConstructionPriceUpgrade(b->TypeCode(), moduleIndex, level);
    // Money for a single upgrade is enough to pass, even when five could be started.
    if (match.currentMoney < price) {
        return TowerActionRefusal::Costing(Reason::NOT_ENOUGH_MONEY, price, match.currentMoney);
    }
    return std::nullopt;
}

TowerActionResult TowerUpgradeFloorModulesAction::Execute(TowerCurrentMatch& match) const {
    const TowerBuildingBaseRaw& b = *match.GetBuildingById(buildingId);
    TowerActionResult result;
    const double before = match.currentMoney;
    // The type and level are read before any upgrade starts: the tapped building is one of those upgraded.
    const std::string type = b.TypeCode();
    const int level = b.moduleLevelIndexArray[static_cast<std::size_t>(moduleIndex)];
    result.floorIndex = b.positionCoords.floorIndex;
    result.count = match.StartModuleUpgradeOnFloor(result.floorIndex, type, moduleIndex, level);
    // The cost is the drop in money across the call, so it follows however many upgrades began:
    // 1000 before and 700 after gives 300.
    result.money = before - match.currentMoney;
    result.buildingId = buildingId;
    return result;
}
