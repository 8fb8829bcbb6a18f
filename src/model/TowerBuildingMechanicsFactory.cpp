/*
 * Turns a building's inner mechanics type into a newly allocated mechanics object, owned by the
 * caller. The object keeps references to the match and the building, so both must outlive it. Only
 * stairs and billboards get a subclass; the other kinds with mechanics share the base behaviour.
 */
#include "model/TowerBuildingMechanicsFactory.h"

#include <string>

#include "base/TowerError.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingMechanicsBillboard.h"
#include "model/TowerBuildingMechanicsStairs.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDebugLog.h"

std::unique_ptr<TowerBuildingMechanicsBase> TowerBuildingMechanicsFactory::Build(
    TowerModelContext& match, TowerBuildingBaseRaw& building) {
    using I = TowerBuildingInnerMechanicsType;
    const I inner = building.InnerType();
    switch (inner) {
        case I::INNER_NONE:
            // A valid kind without mechanics, not an error, so callers must accept a null result.
            return nullptr;
        case I::INNER_HOTEL:
        case I::INNER_RESTAURANT:
        case I::INNER_PARKING:
        case I::INNER_METRO:
        case I::INNER_ELEVATOR:
        case I::INNER_CLEANING_HOTEL:
        case I::INNER_OFFICE:
        case I::INNER_THEATRE:
        case I::INNER_SHOP:
        case I::INNER_CAR_RAMP:
            return std::make_unique<TowerBuildingMechanicsBase>(match, building);
        case I::INNER_STAIRS:
            return std::make_unique<TowerBuildingMechanicsStairs>(match, building);
        case I::INNER_BILLBOARD:
            return std::make_unique<TowerBuildingMechanicsBillboard>(match, building);
    }
    // Reached only by a value outside the cases above; it is logged before the throw.
    const std::string value = std::to_string(static_cast<int>(inner));
    match.log.Log("ERRO - switch nao implementado!! " + value);
    throw TowerError("ERROR - inner mechanics not implemented: " + value);
}
