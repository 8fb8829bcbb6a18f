// The simulator's "fill": the open tower built to its last floor from its full-tower layout, so
// that a whole tower can be watched or measured without placing every piece by hand.

#include <string>

#include "TowerSimSession.h"
#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

// Buildings that stand somewhere, without the tile pieces that fill every empty tile (and without
// an elevator's base building, which has no place: its shafts are counted).
int CountPlacedBuildings(TowerCurrentMatch& match) {
    int count = 0;
    for (const TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
        count += !b->Deleted() && b->HasPosition() && !b->Template().IsTilePiece() ? 1 : 0;
    }
    return count;
}

std::string Count(int count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

TowerSimResult TowerSimSession::Fill(const TowerSimCommand&) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    if (match->IsPendingSimulationBlockingCommands()) {
        return Refuse("the tower is catching up on missed time; building waits until it has");
    }
    const int towerId = match->GetTowerDef().towerId;
    TowerFullTowerLayout layout;
    try {
        layout = TowerFullTowerLayout::Load(resources, towerId);
    } catch (const TowerError& e) {
        return Refuse(e.what());
    }
    const int floorsBefore = match->GetTotalUnlockedFloors();
    const int buildingsBefore = CountPlacedBuildings(*match);
    std::string refusal;
    const bool isBuilt = match->BuildFullTowerLayout(layout, refusal);
    const int floorsBuilt = match->GetTotalUnlockedFloors() - floorsBefore;
    const int buildingsBuilt = CountPlacedBuildings(*match) - buildingsBefore;
    const std::string counts = Count(floorsBuilt, "floor") + " and " + Count(buildingsBuilt, "building");
    if (!isBuilt) {
        return Refuse(refusal + " (" + counts + " were built before it)");
    }
    result.lines.push_back("filled tower " + std::to_string(towerId) + " from " +
                           TowerFullTowerLayout::ResourceNameForTower(towerId) + ": " + counts +
                           " built, floors " + std::to_string(match->unlockedFloorIndexMin) + " to " +
                           std::to_string(match->unlockedFloorIndexMax));
    result.json["towerId"] = towerId;
    result.json["floorsBuilt"] = floorsBuilt;
    result.json["buildingsBuilt"] = buildingsBuilt;
    result.json["unlockedFloorIndexMin"] = match->unlockedFloorIndexMin;
    result.json["unlockedFloorIndexMax"] = match->unlockedFloorIndexMax;
    return result;
}
