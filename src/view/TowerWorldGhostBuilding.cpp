/*
 * Draws the preview of a building being placed and keeps the verdict on whether it may stand
 * there. SetType picks the picture and starts or ends the preview; Update must then run each frame
 * to move it, pulse its transparency, ask the match for a verdict and place the arrows. The
 * template pointer doubles as the on/off state: while it is null, Update does nothing. The verdict
 * chooses the tint, and Animate supplies the alpha that CurrentColor puts into it.
 */
#include "view/TowerWorldGhostBuilding.h"

#include <algorithm>

#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "engine/TowerScene.h"
#include "platform/TowerRandom.h"
#include "view/TowerBuildingSpriteNames.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldSprites.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr float ARROW_RAISE = -0.11f;

TowerSceneHandle Arrow(TowerScene& scene, TowerSceneHandle root, const char* name, const char* sprite) {
    const TowerSceneHandle arrow = TowerWorldSceneObjects::CreateSprite(
        scene, name, "world", sprite, {}, TowerWorldDepth::WORLD_Z_NEW_FLOOR_BUTTONS,
        {TowerWorldGhostBuilding::ARROW_SIZE, TowerWorldGhostBuilding::ARROW_SIZE}, root);
    scene.Find(arrow)->collider = TowerRect{-0.5f, -0.5f, 1.0f, 1.0f};
    // Arrows start hidden at no particular place; Update positions them and shows them.
    scene.Hide(arrow);
    return arrow;
}
}  // namespace

TowerWorldGhostBuilding::TowerWorldGhostBuilding(TowerWorldViewContext& context) {
    TowerScene& scene = context.scene;
    ghost = scene.Create("BuildingGhost", context.root);
    scene.SetDepth(ghost, TowerWorldDepth::ToDrawOrder(TowerWorldDepth::WORLD_Z_GHOST));
    scene.Hide(ghost);
    arrowLeft = Arrow(scene, context.root, "GhostMoveLeft", "ghost_arrow_left");
    arrowRight = Arrow(scene, context.root, "GhostMoveRight", "ghost_arrow_right");
}

// The template is kept as a pointer, not copied, so it must outlive its use here. The verdict goes
// back to valid, so a new ghost is white until an Update judges it.
void TowerWorldGhostBuilding::SetType(TowerWorldViewContext& context,
                                      const TowerBuildingTemplate* newTemplate) {
    buildingTemplate = newTemplate;
    invalidReason = TowerGhostBuildInvalidReason::OK_VALID;
    TowerScene& scene = context.scene;
    if (buildingTemplate == nullptr) {
        scene.Hide(ghost);
        scene.Hide(arrowLeft);
        scene.Hide(arrowRight);
        ghostBottomLeftCoords = TowerCoordsFloorTile::NULL_COORDS;
        return;
    }
    // The variant is drawn once per call, so the picture does not change while the ghost is moved.
    const int carVariant = context.cosmeticRandom.Range(0, TowerBuildingSpriteNames::CAR_VARIANTS);
    const std::string asked = TowerBuildingSpriteNames::Ghost(*buildingTemplate, carVariant);
    // If the lookup finds no sprite, the name asked for is used as it is.
    spriteName = context.sprites.GetGameSprite("buildings", asked, false).value_or(asked);
    scene.SetSprite(ghost, "buildings", spriteName);
    // SetSize ignores an object without a sprite, so it has to follow SetSprite.
    TowerWorldSceneObjects::SetSize(scene, ghost,
                                    {static_cast<float>(buildingTemplate->tilesWidth),
                                     static_cast<float>(buildingTemplate->tilesHeight)});
    scene.Show(ghost);
}

void TowerWorldGhostBuilding::Animate(float deltaSeconds) {
    // At 0.25 per second the way from 0.5 to 0.85 takes 1.4 seconds, and a full pulse 2.8.
    // Stopping at the bound before turning keeps a long frame from overshooting.
    const float step = GHOST_ANIM_SPEED_FACTOR * deltaSeconds;
    currentGhostAlpha += currentGhostAnimDirectionUp ? step : -step;
    if (currentGhostAlpha >= GHOST_ANIM_ALPHA_MAX) {
        currentGhostAlpha = GHOST_ANIM_ALPHA_MAX;
        currentGhostAnimDirectionUp = false;
    } else if (currentGhostAlpha <= GHOST_ANIM_ALPHA_MIN) {
        currentGhostAlpha = GHOST_ANIM_ALPHA_MIN;
        currentGhostAnimDirectionUp = true;
    }
}

TowerColor TowerWorldGhostBuilding::CurrentColor() const {
    TowerColor color = IsLocationValid() ? COLOR_GHOST_VALID : COLOR_GHOST_INVALID;
    // This replaces the 127 in the colour constants. Adding 0.5 rounds to the nearest step: alpha
    // 0.5 gives 128 and 0.85 gives 217.
    color.a = static_cast<std::uint8_t>(std::clamp(currentGhostAlpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    return color;
}

void TowerWorldGhostBuilding::Update(TowerWorldViewContext& context, TowerCoordsFloorTile screenCentre,
                                     bool isJudged) {
    if (buildingTemplate == nullptr) {
        return;
    }
    TowerScene& scene = context.scene;
    const int width = buildingTemplate->tilesWidth;
    const int height = buildingTemplate->tilesHeight;
    // Integer halves put the centre tile right of the middle for even widths. With the centre at
    // floor 12, tile 20, a building 4 wide and 1 high starts at floor 12, tile 18 and covers tiles
    // 18 to 21.
    ghostBottomLeftCoords = {screenCentre.floorIndex - height / 2, screenCentre.tileIndex - width / 2};
    const TowerVec2 centre = TowerWorldCoords::GetCenterOfBlock(ghostBottomLeftCoords, width, height);
    scene.SetLocalPosition(ghost, centre);
    Animate(context.deltaSeconds);
    // Without judging, the last verdict stays, and with it the tint and IsLocationValid.
    if (isJudged) {
        invalidReason =
            context.match.CheckIfCanBuildBuilding(buildingTemplate->buildingType, ghostBottomLeftCoords)
                .GetGhostBuildInvalidReason();
    }
    TowerWorldSceneObjects::SetColor(scene, ghost, CurrentColor());
    scene.SetVisible(arrowLeft, isShowingMoveButtons);
    scene.SetVisible(arrowRight, isShowingMoveButtons);
    // Half of the height less one leads from the bottom floor's centre to the building's middle:
    // one unit up for 3 floors.
    const float arrowY =
        (static_cast<float>(height) - 1.0f) * 0.5f +
        TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(ghostBottomLeftCoords.floorIndex)) +
        ARROW_RAISE;
    // The arrows take the tiles just outside the building: for tile 18 and width 4, tiles 17 and
    // 22.
    scene.SetLocalPosition(
        arrowLeft,
        {TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(ghostBottomLeftCoords.tileIndex - 1)),
         arrowY});
    scene.SetLocalPosition(
        arrowRight,
        {TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(ghostBottomLeftCoords.tileIndex + width)),
         arrowY});
}
