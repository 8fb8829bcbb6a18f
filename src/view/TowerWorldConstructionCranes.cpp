/*
 * Manages two separate sets of cranes. The roof cranes hang under one group, which Update shows,
 * hides and raises as a whole while the top floor is being built; their places along the roof are
 * drawn anew only when the highest unlocked floor changes. The start screen's crane hangs from the
 * root and is switched on its own.
 */
#include "view/TowerWorldConstructionCranes.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerScene.h"
#include "platform/TowerRandom.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

TowerWorldConstructionCranes::TowerWorldConstructionCranes(TowerWorldViewContext& context) {
    TowerScene& scene = context.scene;
    group = scene.Create("FloorConstructionCranes", context.root);
    for (int i = 0; i < CRANE_COUNT; ++i) {
        cranes.push_back(TowerWorldSceneObjects::CreateSprite(scene, "Crane_" + std::to_string(i), "world",
                                                              "construction_crane", {},
                                                              TowerWorldDepth::WORLD_Z_BUILDINGS, {}, group));
    }
    scene.Hide(group);
    const TowerCurrentMatch& match = context.match;
    // Outside the group, this crane is unaffected when Update hides the roof cranes. Half a unit
    // below the floor's centre is the ground floor's lower edge.
    startScreenCrane = TowerWorldSceneObjects::CreateSprite(
        scene, "MainMenuCrane", "world", "construction_crane",
        {TowerWorldCoords::GetTowerCenterX(match.GetTowerDef().numTilesPerFloor),
         TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(match.GroundFloorIndex())) - 0.5f},
        TowerWorldDepth::WORLD_Z_NEW_FLOOR_BUTTONS, {}, context.root);
    scene.SetVisible(startScreenCrane, !match.isMatchLive);
}

void TowerWorldConstructionCranes::ShowStartScreenCrane(TowerWorldViewContext& context, bool isShown) {
    context.scene.SetVisible(startScreenCrane, isShown);
}

void TowerWorldConstructionCranes::Update(TowerWorldViewContext& context) {
    TowerCurrentMatch& match = context.match;
    TowerScene& scene = context.scene;
    isShown = match.GetTotalUnlockedFloors() > 0 && match.IsTopOrBottomFloorUnderConstruction(true);
    scene.SetVisible(group, isShown);
    if (!isShown) {
        return;
    }
    const int tiles = match.GetTowerDef().numTilesPerFloor;
    const int top = match.unlockedFloorIndexMax;
    // The cranes stand on the roof of the floor being built; their x are world positions along it.
    const float roofY = TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(top + 1)) + 1.0f;
    // With top floor 5, floor 6 has its centre at 16.5, so the group stands at 17.5.
    scene.SetLocalPosition(group, {0.0f, roofY});
    // Keeping the last floor index stops the cranes from jumping about each update; the start
    // value -99 makes the first showing choose places too.
    if (top != lastRandomizedCranesTopFloorPositionMaxFloorIndex) {
        lastRandomizedCranesTopFloorPositionMaxFloorIndex = top;
        for (const TowerSceneHandle crane : cranes) {
            // The lowest x, 10.5, is the centre of tile 0; y is 0 because the group carries the
            // height.
            scene.SetLocalPosition(
                crane, {context.cosmeticRandom.Range(10.5f, static_cast<float>(tiles) + 10.5f), 0.0f});
        }
    }
}
