/*
 * Places the sprites that stand beside each unlocked floor and switches the floor numbers on or
 * off. Update may be called again and again: it looks through the unlocked range and calls
 * CreateExtras only for floors whose isCreated flag is still false. The number setting is kept in
 * one flag, which new floors take when they are made and which SetFloorNumbersShown applies to the
 * rest.
 */
#include "view/TowerWorldFloorDecorations.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerScene.h"
#include "text/TowerUtils.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr const char* FOLDER = "world";
constexpr float NUMBER_HEIGHT = 0.3f;
}  // namespace

// Gives null outside the tower's range. A floor inside the range that is not unlocked yet gives an
// entry with isCreated false and empty handles, so callers must check both.
const TowerWorldFloorExtras* TowerWorldFloorDecorations::ExtrasOfFloor(int floorIndex) const {
    if (floorIndex < 0 || floorIndex >= static_cast<int>(floorsGraphicExtras.size())) {
        return nullptr;
    }
    return &floorsGraphicExtras[static_cast<std::size_t>(floorIndex)];
}

void TowerWorldFloorDecorations::Update(TowerWorldViewContext& context) {
    const TowerCurrentMatch& match = context.match;
    // Both ends are held within the vector, since the match's indices are used to index it. With
    // 100 floors the last index is at most 99; with none it is -1 and the loop does not run.
    const int last = std::min(match.unlockedFloorIndexMax, static_cast<int>(floorsGraphicExtras.size()) - 1);
    for (int f = std::max(match.unlockedFloorIndexMin, 0); f <= last; ++f) {
        if (!floorsGraphicExtras[static_cast<std::size_t>(f)].isCreated) {
            CreateExtras(context, f);
        }
    }
}

void TowerWorldFloorDecorations::CreateExtras(TowerWorldViewContext& context, int floorIndex) {
    TowerScene& scene = context.scene;
    TowerWorldFloorExtras& extras = floorsGraphicExtras[static_cast<std::size_t>(floorIndex)];
    extras.isCreated = true;
    const int ground = context.match.GroundFloorIndex();
    const int tiles = context.match.GetTowerDef().numTilesPerFloor;
    const float y = TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(floorIndex));
    const std::string index = std::to_string(floorIndex);
    const float z = TowerWorldDepth::WORLD_Z_FLOOR_NUMBERS;
    extras.floorNumberPlate =
        TowerWorldSceneObjects::CreateSprite(scene, "FloorNumberPlate_" + index, FOLDER, "floor_number_plate",
                                             {FLOOR_NUMBER_X, y}, z, {}, context.root);
    extras.floorNumber = scene.Create("FloorNumber_" + index, extras.floorNumberPlate);
    scene.SetDepth(extras.floorNumber, TowerWorldDepth::ToDrawOrder(z) + 1);
    scene.SetText(extras.floorNumber, TowerUtils::GetFloorNumberText(floorIndex, ground));
    // The text part is used without a check, so it must exist by now; keep SetText before this
    // line.
    TowerSceneText& text = *scene.Find(extras.floorNumber)->text;
    text.worldHeight = NUMBER_HEIGHT;
    text.isBold = true;
    text.color = TOWER_COLOR_WHITE;
    // The number is a child of the plate, so the setting is applied to the plate alone.
    scene.SetVisible(extras.floorNumberPlate, isShowingFloorNumbers);
    if (floorIndex == ground) {
        // The entrance is kept in the left stairs' handle, so only the floor index tells which of
        // the two it is.
        extras.leftEmergencyStairs = TowerWorldSceneObjects::CreateSprite(
            scene, "FloorTowerEntrance_" + index, FOLDER, "floor_tower_entrance",
            {ENTRANCE_X, y + ENTRANCE_RAISE}, z, {}, context.root);
    } else {
        extras.leftEmergencyStairs = TowerWorldSceneObjects::CreateSprite(
            scene, "FloorLeftStair_" + index, FOLDER, "floor_emergency_stairs", {LEFT_STAIRS_X, y}, z, {},
            context.root);
        TowerWorldSceneObjects::SetFlippedX(scene, extras.leftEmergencyStairs, true);
    }
    // The right side moves with the tower's width: 20 tiles put it at x 30.5, while the left
    // stairs stay at 9.5.
    extras.rightEmergencyStairs = TowerWorldSceneObjects::CreateSprite(
        scene, "FloorRightStair_" + index, FOLDER, "floor_emergency_stairs",
        {static_cast<float>(tiles) + 10.5f, y}, z, {}, context.root);
}

void TowerWorldFloorDecorations::SetFloorNumbersShown(TowerWorldViewContext& context, bool isShown) {
    if (isShown == isShowingFloorNumbers) {
        return;
    }
    isShowingFloorNumbers = isShown;
    // Floors without extras are passed over with an empty handle; they take the new setting later,
    // in CreateExtras.
    for (const TowerWorldFloorExtras& extras : floorsGraphicExtras) {
        context.scene.SetVisible(extras.floorNumberPlate, isShown);
    }
}
