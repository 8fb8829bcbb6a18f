/*
 * Draws a finished building with its plain, untinted pictures and asks to be replaced once the
 * building becomes a site.
 */
#include "view/TowerWorldBuildingDrawStatic.h"

#include "view/TowerWorldBuilding.h"

bool TowerWorldBuildingDrawStatic::UpdateInner(TowerWorldViewContext& context,
                                               const TowerBuildingBaseRaw& building) {
    return IsSite(context, building);
}

void TowerWorldBuildingDrawStatic::RefreshBuildingSprites(TowerWorldViewContext& context,
                                                          const TowerBuildingBaseRaw& building) {
    view.ShowBuildingPictures(context, building, TOWER_COLOR_WHITE);
    view.RemoveWorkers(context);
    // Figures are picked by star level, so a refresh after a level change needs new ones even with
    // the same head count.
    RequestSilhouettesUpdate();
}
