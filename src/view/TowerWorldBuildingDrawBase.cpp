/*
 * Holds what the draw modules share: the test for a building site and the small figures of the
 * people inside. A request for new figures sets a flag, and the per-frame rebuild serves it once
 * enough real time has passed, replacing the whole set. The figures are children of the building's
 * scene object, while this module keeps their handles.
 */
#include "view/TowerWorldBuildingDrawBase.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "engine/TowerScene.h"
#include "model/TowerBuildingBaseRaw.h"
#include "view/TowerSilhouettePicker.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

bool TowerWorldBuildingDrawBase::IsSite(TowerWorldViewContext& context,
                                        const TowerBuildingBaseRaw& building) {
    return building.IsBuildingOrUpgradingModule() || context.match.Presentation().cacheIsMatchStartAnim;
}

void TowerWorldBuildingDrawBase::DeleteAllSillhouettesNow(TowerWorldViewContext& context) {
    for (const TowerSceneHandle figure : listSillhouetteElems) {
        context.scene.Destroy(figure);
    }
    listSillhouetteElems.clear();
}

void TowerWorldBuildingDrawBase::UpdateRebuildSilhouettesIfNeeded(TowerWorldViewContext& context,
                                                                  const TowerBuildingBaseRaw& building) {
    // The flag stays set while waiting, so several requests end in one rebuild: after a rebuild at
    // 10.0, requests at 10.4 and 11.0 are both met at 11.5. A negative last time means no rebuild
    // yet, and the first request is served at once.
    if (!isPendingSilhouettesUpdate ||
        (lastRebuildSilhouetteTime >= 0.0f &&
         context.realNow < lastRebuildSilhouetteTime + SILHOUETTE_REBUILD_EVERY_SECONDS)) {
        return;
    }
    isPendingSilhouettesUpdate = false;
    lastRebuildSilhouetteTime = context.realNow;
    DeleteAllSillhouettesNow(context);
    // By now the old figures are gone and the request is spent, so the building stays without
    // figures until someone asks again after the catch-up.
    if (context.isCatchingUp) {
        return;
    }
    const TowerBuildingTemplate& type = building.Template();
    const auto& templates =
        context.config.GetAllSillhouetteTemplatesForKey(type.buildingType, building.currentBuildingStarLevel);
    const auto figures =
        TowerSilhouettePicker::Pick(templates, static_cast<int>(building.charsInsideNow.size()),
                                    building.currentMaxPeopleInsideBuilding, context.cosmeticRandom);
    const float width = static_cast<float>(type.tilesWidth);
    const float height = static_cast<float>(type.tilesHeight);
    const std::string name =
        "Sillhouette_" + type.buildingType + "_" + std::to_string(building.currentBuildingStarLevel);
    for (const TowerBuildingSillhouetteTemplateRaw* figure : figures) {
        const float z = view.WorldZ() + (figure->isBkg ? TowerWorldDepth::OFFSET_SILHOUETTE_BEHIND
                                                       : TowerWorldDepth::OFFSET_SILHOUETTE_FRONT);
        // Positions count from the building's centre, so here a factor of 0 is the middle, unlike
        // in GetWorldPositionByFactors, where 0.5 is. A factor of -0.25 on a width of 4 gives x =
        // -1.
        const TowerSceneHandle handle = TowerWorldSceneObjects::CreateSprite(
            context.scene, name, "characters", "silhouette-" + std::to_string(figure->spriteNum),
            {figure->spriteFactorX * width, figure->spriteFactorY * height}, z, {}, view.Handle());
        context.scene.SetLocalScale(handle, {figure->spriteScale, figure->spriteScale});
        listSillhouetteElems.push_back(handle);
    }
}
