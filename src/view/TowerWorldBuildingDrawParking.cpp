/*
 * Draws a parking spot through the view's ordinary building pictures and tints its background by
 * the match clock when no one can reach it.
 */
#include "view/TowerWorldBuildingDrawParking.h"

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldViewContext.h"

TowerColor TowerWorldBuildingDrawParking::BlinkColor(const TowerBuildingBaseRaw& building,
                                                     int simulationSecond) {
    // With a period of 7 and the blink at 3, an unreachable spot is red during seconds 3, 10, 17
    // and so on.
    const bool isBlinking =
        !building.isParkingReachable && simulationSecond % BLINK_PERIOD_SECONDS == BLINK_AT_SECOND;
    return isBlinking ? BLINK_COLOR : TOWER_COLOR_WHITE;
}

bool TowerWorldBuildingDrawParking::UpdateInner(TowerWorldViewContext& context,
                                                const TowerBuildingBaseRaw& building) {
    // Set on every update, because the blink follows the clock and changes nothing in the look
    // that would trigger a refresh.
    view.SetBackgroundColor(context, BlinkColor(building, context.match.Clock().totalPlayedRealSeconds));
    return building.IsBuildingOrUpgradingModule();
}

void TowerWorldBuildingDrawParking::RefreshBuildingSprites(TowerWorldViewContext& context,
                                                           const TowerBuildingBaseRaw& building) {
    view.ShowBuildingPictures(context, building,
                              BlinkColor(building, context.match.Clock().totalPlayedRealSeconds));
    view.RemoveWorkers(context);
}
