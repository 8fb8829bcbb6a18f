/*
 * Draws a building while it is a site. A refresh chooses between the bare pieces of a floor and
 * the tinted pictures of a whole building, then puts scaffolding and a fresh random set of workers
 * on either. UpdateInner reports true once IsSite no longer holds for the building.
 */
#include "view/TowerWorldBuildingDrawUnderConstruction.h"

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "platform/TowerRandom.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldViewContext.h"

int TowerWorldBuildingDrawUnderConstruction::WorkersFor(TowerWorldViewContext& context,
                                                        const TowerBuildingBaseRaw& building, int width) {
    // A floor is built by a few workers spread along it, not a crowd on every tile.
    if (building.Template().IsTilePiece()) {
        // The upper bound is exclusive, so the draw is 0 to 3 and on average one piece in four
        // gets a worker.
        return context.cosmeticRandom.Range(0, FLOOR_PIECES_PER_WORKER) == 0 ? 1 : 0;
    }
    // Rounding the half up keeps the minimum at one: width 1 gives exactly 1, width 5 gives 3 to
    // 5.
    return context.cosmeticRandom.Range((width + 1) / 2, width + 1);
}

bool TowerWorldBuildingDrawUnderConstruction::UpdateInner(TowerWorldViewContext& context,
                                                          const TowerBuildingBaseRaw& building) {
    return !IsSite(context, building);
}

void TowerWorldBuildingDrawUnderConstruction::RefreshBuildingSprites(TowerWorldViewContext& context,
                                                                     const TowerBuildingBaseRaw& building) {
    const TowerBuildingTemplate& type = building.Template();
    const int width = type.tilesWidth;
    if (building.IsOfCode(TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION)) {
        view.ShowFloorPiecePictures(context);
        const int middleTile = context.match.GetTowerDef().numTilesPerFloor / 2;
        if (building.positionCoords.tileIndex == middleTile) {
            view.ShowCountdownSign(context, building);
        }
    } else {
        view.ShowBuildingPictures(context, building, SITE_TINT);
    }
    view.ShowScaffold(context, true);
    // Earlier workers go first, so a repeated refresh replaces them instead of adding to them.
    view.RemoveWorkers(context);
    view.AddWorkers(context, WorkersFor(context, building, width));
}
