/*
 * Keeps one building's scene objects in step with its state. The constructor fixes the position,
 * size and depth and picks a draw module. UpdateDrawModule then lets the module ask for its own
 * replacement, compares the building's look with the last one, and redraws pictures and figures
 * when something changed. The modules hold a reference back to this view and draw through its
 * picture, scaffold, sign and worker methods. Destroy has to be called before the view is dropped,
 * since the destructor has no scene to clean up.
 */
#include "view/TowerWorldBuilding.h"

#include <string>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "engine/TowerScene.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "view/TowerBuildingSpriteNames.h"
#include "view/TowerWorldBillboardInner.h"
#include "view/TowerWorldBuildingDrawParking.h"
#include "view/TowerWorldBuildingDrawStairs.h"
#include "view/TowerWorldBuildingDrawStatic.h"
#include "view/TowerWorldBuildingDrawUnderConstruction.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldSprites.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr const char* FOLDER = "buildings";
constexpr float SCAFFOLD_Z_OFFSET = -0.0096f;
}  // namespace

TowerWorldBuilding::TowerWorldBuilding(TowerWorldViewContext& context, const TowerBuildingBaseRaw& building)
    : buildingId(building.buildingId) {
    const TowerBuildingTemplate& type = building.Template();
    worldBuildingWidth = static_cast<float>(type.tilesWidth);
    worldBuildingHeight = static_cast<float>(type.tilesHeight);
    const TowerVec2 centre =
        TowerWorldCoords::GetCenterOfBlock(building.positionCoords, type.tilesWidth, type.tilesHeight);
    worldBuildingX = centre.x;
    worldBuildingY = centre.y;
    worldBuildingZ = type.buildingLayer == TowerBuildingLayerType::LAYER_1_STAIRS
                         ? TowerWorldDepth::WORLD_Z_STAIRS
                         : TowerWorldDepth::WORLD_Z_BUILDINGS;
    handle = context.scene.Create("Building_" + std::to_string(buildingId), context.root);
    context.scene.SetLocalPosition(handle, centre);
    context.scene.SetDepth(handle, TowerWorldDepth::ToDrawOrder(worldBuildingZ));
    // Comes last because the module holds a reference to this view, whose handle and measurements
    // should be set by then. The pictures themselves wait for the first update, as
    // isPendingRefreshSprite starts out true.
    drawModule = BuildDrawModule(context, building);
}

// Defined here and not in the header because the header merely declares TowerWorldBillboardInner,
// and unique_ptr needs the complete type to delete it.
TowerWorldBuilding::~TowerWorldBuilding() = default;

void TowerWorldBuilding::Destroy(TowerWorldViewContext& context) {
    // The figures, workers, signs and inner views are children: they go with it.
    context.scene.Destroy(handle);
    // Cleared handles read as empty, which is what the foreground and scaffold code tests before
    // creating its objects.
    handle = {};
    foreground = {};
    scaffold = {};
    listSpriteBuildingWorkers.clear();
    countdownSign.reset();
    linkBillboardInner.reset();
}

std::unique_ptr<TowerWorldBuildingDrawBase> TowerWorldBuilding::BuildDrawModule(
    TowerWorldViewContext& context, const TowerBuildingBaseRaw& building) {
    // Being a site comes before the template's own type, so unfinished stairs are drawn as a site
    // too. The condition has to agree with IsSite, by which the plain and stairs modules ask to be
    // replaced: if IsSite held and this did not, the new module would ask again and be rebuilt on
    // every update.
    if (building.IsBuildingOrUpgradingModule() || context.match.Presentation().cacheIsMatchStartAnim) {
        return std::make_unique<TowerWorldBuildingDrawUnderConstruction>(*this);
    }
    switch (building.Template().drawModuleType) {
        case TowerBuildingDrawModuleType::DRAW_STAIRS:
            return std::make_unique<TowerWorldBuildingDrawStairs>(
                *this, building.IsOfCode(TowerConstants::BUILD_ESCALATOR));
        case TowerBuildingDrawModuleType::DRAW_PARKING:
            return std::make_unique<TowerWorldBuildingDrawParking>(*this);
        case TowerBuildingDrawModuleType::DRAW_STATIC:
            break;
    }
    return std::make_unique<TowerWorldBuildingDrawStatic>(*this);
}

void TowerWorldBuilding::RebuildDrawModule(TowerWorldViewContext& context,
                                           const TowerBuildingBaseRaw& building) {
    // The old module owns the list of figure handles, so its figures must go before it is
    // replaced. Otherwise they would stay in the scene with nothing left to remove them.
    drawModule->DeleteAllSillhouettesNow(context);
    // Takes off whatever tint the old module left, such as the red of a parking spot replaced in
    // the middle of a blink.
    SetBackgroundColor(context, TOWER_COLOR_WHITE);
    ShowScaffold(context, false);
    if (countdownSign) {
        countdownSign->Destroy(context);
        countdownSign.reset();
    }
    RemoveWorkers(context);
    drawModule = BuildDrawModule(context, building);
    // The new module has drawn nothing yet. When UpdateDrawModule makes the swap, this flag is
    // read further down in the same call, so the new pictures appear without a frame's delay.
    isPendingRefreshSprite = true;
}

TowerBuildingLook TowerWorldBuilding::ComputeLook(TowerWorldViewContext& context,
                                                  const TowerBuildingBaseRaw& building) const {
    TowerBuildingLook look;
    look.starLevel = building.currentBuildingStarLevel;
    look.lobbyVariant = building.positionCoords.tileIndex;
    const TowerBuildingTemplate& type = building.Template();
    if (type.IsElevatorShaft()) {
        // A shaft piece takes its star level from the block's base building, so the pieces of one
        // shaft match. If the block or its base is not found, the piece keeps its own level.
        if (const TowerBuildingElevatorBlockRaw* block =
                context.match.GetElevatorBlockById(building.ElevatorBlockId())) {
            look.isShaftFloorServed =
                block->WasFloorReachableAtLastResynch(building.positionCoords.floorIndex);
            if (const TowerBuildingBaseRaw* base = block->BaseBuilding()) {
                look.starLevel = base->currentBuildingStarLevel;
            }
        }
    }
    if (type.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_PARKING) {
        // Unreachable wins over held: a spot that is cut off shows as such even with a car
        // allocated. A spot that is neither keeps the look's default.
        if (!building.isParkingReachable) {
            look.parking = TowerBuildingLook::ParkingLook::UNREACHABLE;
        } else if (context.match.IsParkingSpotHeld(building)) {
            look.parking = TowerBuildingLook::ParkingLook::FULL;
            // The remainder keeps the variant below CAR_VARIANTS and ties it to the person's id,
            // so the car does not change from frame to frame. With 4 variants, id 10 would give 10
            // % 4 = 2.
            look.carVariant = building.lastCachedAllocatedCharId % TowerBuildingSpriteNames::CAR_VARIANTS;
        }
    }
    return look;
}

void TowerWorldBuilding::UpdateDrawModule(TowerWorldViewContext& context,
                                          const TowerBuildingBaseRaw& building) {
    // Asked before anything is drawn, so that the steps below already work with the new module.
    if (drawModule->UpdateInner(context, building)) {
        RebuildDrawModule(context, building);
    }
    const TowerBuildingLook look = ComputeLook(context, building);
    if (!lastLook || !(*lastLook == look)) {
        // Must be stored before the refresh below, because ShowBuildingPictures takes its sprites
        // from lastLook. On the first update there is no last look, which counts as a change.
        lastLook = look;
        isPendingRefreshSprite = true;
    }
    const int peopleInside = static_cast<int>(building.charsInsideNow.size());
    // Compares the head count, not who is inside: one person leaving as another enters keeps the
    // figures. The starting value of -1 matches no real count, so the first update asks for
    // figures even for an empty building.
    if (peopleInside != lastPeopleInside) {
        lastPeopleInside = peopleInside;
        drawModule->RequestSilhouettesUpdate();
    }
    if (isPendingRefreshSprite) {
        // Cleared before the call, so a refresh requested while drawing is kept for the next
        // update.
        isPendingRefreshSprite = false;
        drawModule->RefreshBuildingSprites(context, building);
    }
    // Runs after the refresh because refreshing may itself ask for new figures, which can then be
    // made in this same update.
    drawModule->UpdateRebuildSilhouettesIfNeeded(context, building);
    for (TowerWorkerSpriteAnim& worker : listSpriteBuildingWorkers) {
        worker.Update(context);
    }
    if (countdownSign) {
        countdownSign->Update(context, building.baseConstructionTimeLeftSecs);
    }
    UpdateBillboardInner(context, building);
}

void TowerWorldBuilding::UpdateBillboardInner(TowerWorldViewContext& context,
                                              const TowerBuildingBaseRaw& building) {
    // The module's kind is read after any swap made in this update. The screen's contents
    // therefore go as soon as an upgrade's site module takes over, and are made anew once it is
    // replaced.
    const bool isShown =
        building.Template().innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_BILLBOARD &&
        drawModule->GetKind() != TowerWorldBuildingDrawBase::Kind::UNDER_CONSTRUCTION;
    if (!isShown) {
        if (linkBillboardInner) {
            linkBillboardInner->Destroy(context);
            linkBillboardInner.reset();
        }
        return;
    }
    if (!linkBillboardInner) {
        linkBillboardInner = std::make_unique<TowerWorldBillboardInner>(context, handle, buildingId);
    }
    linkBillboardInner->Update(context);
}

// A factor of 0.5 is the centre, while 0 and 1 are the two edges. For a building 4 wide centred at
// x = 10, factorX 0.25 gives 10 + (0.25 - 0.5) * 4 = 9. Factors are not clamped, so values beyond
// 0 to 1 give points outside the building.
TowerVec2 TowerWorldBuilding::GetWorldPositionByFactors(float factorX, float factorY) const {
    return {worldBuildingX + (factorX - 0.5f) * worldBuildingWidth,
            worldBuildingY + (factorY - 0.5f) * worldBuildingHeight};
}

void TowerWorldBuilding::ShowBuildingPictures(TowerWorldViewContext& context,
                                              const TowerBuildingBaseRaw& building,
                                              TowerColor backgroundColor) {
    const TowerBuildingTemplate& type = building.Template();
    // Uses the look stored by the update, so the pictures match what was compared. A fresh one
    // serves a call made before the first update.
    const TowerBuildingLook look = lastLook.value_or(ComputeLook(context, building));
    SetSpriteLayers(context, TowerBuildingSpriteNames::Background(type, look),
                    TowerBuildingSpriteNames::Foreground(type, look.starLevel));
    SetBackgroundColor(context, backgroundColor);
}

void TowerWorldBuilding::ShowFloorPiecePictures(TowerWorldViewContext& context) {
    SetSpriteLayers(context, TowerBuildingSpriteNames::EMPTY_TILE, std::nullopt);
    SetBackgroundColor(context, TOWER_COLOR_WHITE);
}

void TowerWorldBuilding::SetSpriteLayers(TowerWorldViewContext& context, const std::string& background,
                                         const std::optional<std::string>& foregroundName) {
    TowerScene& scene = context.scene;
    // A missing background is a fault of the content; the magenta placeholder shows it.
    backgroundSprite = context.sprites.GetGameSprite(FOLDER, background, false).value_or(background);
    scene.SetSprite(handle, FOLDER, backgroundSprite);
    TowerWorldSceneObjects::SetSize(scene, handle, {worldBuildingWidth, worldBuildingHeight});
    // A missing foreground is simply not drawn.
    const std::optional<std::string> front =
        foregroundName ? context.sprites.GetGameSprite(FOLDER, *foregroundName, false) : std::nullopt;
    if (!front) {
        // The foreground is kept hidden for later use, so a building that goes back and forth
        // between pictures does not gather more objects.
        scene.Hide(foreground);
        return;
    }
    if (foreground.IsEmpty()) {
        foreground = TowerWorldSceneObjects::CreateSprite(scene, "Foreground", FOLDER, *front, {},
                                                          worldBuildingZ + TowerWorldDepth::OFFSET_FOREGROUND,
                                                          {worldBuildingWidth, worldBuildingHeight}, handle);
    }
    scene.SetSprite(foreground, FOLDER, *front);
    scene.Show(foreground);
}

void TowerWorldBuilding::SetBackgroundColor(TowerWorldViewContext& context, TowerColor color) {
    TowerWorldSceneObjects::SetColor(context.scene, handle, color);
}

void TowerWorldBuilding::ShowScaffold(TowerWorldViewContext& context, bool isShown) {
    if (!isShown) {
        context.scene.Hide(scaffold);
        return;
    }
    if (scaffold.IsEmpty()) {
        // Tiled one tile at a time across the site's lowest floor and up its height.
        scaffold = TowerWorldSceneObjects::CreateSprite(
            context.scene, "Scaffold", "world", "construction_scaffold",
            {-worldBuildingWidth * 0.5f + 0.5f, 0.0f}, worldBuildingZ + SCAFFOLD_Z_OFFSET,
            {1.0f, worldBuildingHeight}, handle);
        // The sprite is one tile wide and starts on the middle of the leftmost tile, measured from
        // the building's centre: for a width of 4, x is -4 * 0.5 + 0.5 = -1.5. The tiled length
        // then carries it across the full width.
        context.scene.Find(scaffold)->sprite->tiledLength = worldBuildingWidth;
    }
    context.scene.Show(scaffold);
}

void TowerWorldBuilding::ShowCountdownSign(TowerWorldViewContext& context,
                                           const TowerBuildingBaseRaw& building) {
    // Calling this again keeps the sign already there, so a module may ask on every refresh. The
    // sign gets its remaining time from UpdateDrawModule and stays until a module swap or Destroy.
    if (!countdownSign) {
        countdownSign.emplace(context, handle, building.positionCoords.floorIndex, worldBuildingWidth);
    }
}

void TowerWorldBuilding::RemoveWorkers(TowerWorldViewContext& context) {
    for (TowerWorkerSpriteAnim& worker : listSpriteBuildingWorkers) {
        // The building's own object lives on here, so each worker must leave the scene by itself;
        // clearing the list alone would leave their sprites behind.
        worker.Destroy(context);
    }
    listSpriteBuildingWorkers.clear();
}

void TowerWorldBuilding::AddWorkers(TowerWorldViewContext& context, int count) {
    // Adds to the workers already present, so a caller wanting an exact number removes the old
    // ones first. A count of zero or less adds nothing.
    for (int i = 0; i < count; ++i) {
        listSpriteBuildingWorkers.emplace_back(context, handle, buildingId, worldBuildingWidth,
                                               worldBuildingHeight);
    }
}
