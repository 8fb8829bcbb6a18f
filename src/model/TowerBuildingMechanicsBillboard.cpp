/*
 * Clears stairs under a billboard in two phases joined by one flag. The per-second step only
 * compares the real clock with the last check and raises the flag. A separate call later lowers
 * it, cuts the billboard's rectangle down to the unlocked floors and existing tiles, gathers the
 * stairs found there and hands each to the match for removal. Without a raised flag that second
 * call returns at once.
 */
#include "model/TowerBuildingMechanicsBillboard.h"

#include <algorithm>
#include <vector>

#include "base/TowerConstants.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerFloorRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerClocks.h"

TowerBuildingMechanicsBillboard::TowerBuildingMechanicsBillboard(TowerModelContext& match,
                                                                 TowerBuildingBaseRaw& building)
    : TowerBuildingMechanicsBase(match, building) {}

void TowerBuildingMechanicsBillboard::TickMechanicsSimulationInner() {
    const float now = currentMatch.realTime.GetRealtimeSinceStartup();
    if (now < lastCheckRemoveStairsFromBillboardTime +
                  TowerConstants::BILLBOARD_REMOVE_STAIRS_INTERVAL_REAL_SECONDS) {
        return;
    }
    lastCheckRemoveStairsFromBillboardTime = now;
    isPendingRemoveStairsUnderBillboard = true;
}

void TowerBuildingMechanicsBillboard::RemoveStairsUnderBillboardIfPending() {
    if (!isPendingRemoveStairsUnderBillboard) {
        return;
    }
    // Lowered before the position test, so a billboard without a position drops this request and
    // waits for the next interval instead of trying again on each call.
    isPendingRemoveStairsUnderBillboard = false;
    if (!buildingRaw.HasPosition()) {
        return;
    }
    const TowerCoordsFloorTile& pos = buildingRaw.positionCoords;
    const TowerBuildingTemplate& t = buildingRaw.Template();
    const int firstFloor = std::max(pos.floorIndex, currentMatch.UnlockedFloorIndexMin());
    // Both ends are inclusive, hence the -1: a billboard 2 floors high on floor 3 covers floors 3
    // and 4. If clamping leaves nothing, the first index exceeds the last and the loops do not
    // run.
    const int lastFloor = std::min(pos.floorIndex + t.tilesHeight - 1, currentMatch.UnlockedFloorIndexMax());
    const int firstTile = std::max(pos.tileIndex, 0);
    const int lastTile =
        std::min(pos.tileIndex + t.tilesWidth - 1, currentMatch.SimulationInfo().maxTileIndex);
    // One stairs may cover several of these tiles: collect each once, then remove.
    std::vector<TowerBuildingBaseRaw*> stairsUnder;
    for (int f = firstFloor; f <= lastFloor; ++f) {
        const TowerFloorRaw* floor = currentMatch.GetFloor(f);
        if (floor == nullptr) {
            continue;
        }
        for (int tile = firstTile; tile <= lastTile; ++tile) {
            TowerBuildingBaseRaw* stairs =
                floor->GetBuildingOnTile(TowerBuildingLayerType::LAYER_1_STAIRS, tile);
            if (stairs != nullptr && !stairs->Deleted() &&
                std::find(stairsUnder.begin(), stairsUnder.end(), stairs) == stairsUnder.end()) {
                stairsUnder.push_back(stairs);
            }
        }
    }
    for (TowerBuildingBaseRaw* stairs : stairsUnder) {
        currentMatch.RemoveStairsUnderBillboard(*stairs);
    }
}
