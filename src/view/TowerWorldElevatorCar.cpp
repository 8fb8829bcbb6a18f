/*
 * Draws one elevator car and the figures of the people in it. Update runs the car towards its
 * simulated floor, then compares the passenger count and the star level with those last drawn and
 * calls Redraw only on a difference. Redraw replaces the car's picture and all its figures, which
 * hang under the car's handle and so travel with it.
 */
#include "view/TowerWorldElevatorCar.h"

#include <cmath>
#include <string>

#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "engine/TowerScene.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "view/TowerBuildingSpriteNames.h"
#include "view/TowerSilhouettePicker.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldSprites.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr const char* FOLDER = "buildings";
constexpr float CAR_INDEX_DEPTH_STEP = 0.001f;
}  // namespace

TowerWorldElevatorCar::TowerWorldElevatorCar(TowerWorldViewContext& context,
                                             const TowerBuildingElevatorBlockRaw& block,
                                             const TowerElevatorCarRaw& car)
    : elevatorBlockId(block.elevatorBlockId), carIndex(car.carIndex) {
    // Each car lies 0.001 nearer than the one before, which is 10 steps of draw order. Car 0 gets
    // 1010, its figures 1015 and car 1 gets 1020, so one car's figures never cover the next car.
    worldPosZ =
        TowerWorldDepth::WORLD_Z_ELEVATOR_CARS - CAR_INDEX_DEPTH_STEP * static_cast<float>(car.carIndex);
    handle = context.scene.Create(
        "ElevCar_E" + std::to_string(elevatorBlockId) + "_C" + std::to_string(carIndex), context.root);
    context.scene.SetDepth(handle, TowerWorldDepth::ToDrawOrder(worldPosZ));
}

void TowerWorldElevatorCar::Destroy(TowerWorldViewContext& context) {
    context.scene.Destroy(handle);
    handle = {};
    listSillhouetteElems.clear();
}

void TowerWorldElevatorCar::Update(TowerWorldViewContext& context, const TowerBuildingElevatorBlockRaw& block,
                                   const TowerElevatorCarRaw& car) {
    // A large elevator has its centre half a tile further right: tile 4 gives 14.5, or 15 when
    // large.
    worldPosX = TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(block.elevatorTilePos)) +
                (block.isLargeElevator ? 0.5f : 0.0f);
    const float target = TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(car.currentFloorIndex));
    const float away = std::abs(target - worldPosY);
    // The first update must place the car directly, or it would glide up from y 0. Catching up, a
    // large gap and a tiny one are also closed at once.
    if (!hasPosition || context.isCatchingUp || away >= GLIDE_FLOORS || away <= SNAP_DISTANCE) {
        worldPosY = target;
    } else {
        // The block's speed as the simulation last worked it out; never asked for anew here, since
        // asking may draw from the match's random source.
        const float floorsPerSecond =
            static_cast<float>(block.lastCachedTilesPerTick > 0 ? block.lastCachedTilesPerTick : 1);
        // A cached speed of 0 or less counts as 1. More than one floor behind, the car moves at
        // double speed: speed 2 and a frame of 0.1 seconds give a step of 0.4.
        const float step = floorsPerSecond * (away > 1.0f ? 2.0f : 1.0f) * context.deltaSeconds;
        worldPosY = step >= away ? target : worldPosY + (target > worldPosY ? step : -step);
    }
    hasPosition = true;
    context.scene.SetLocalPosition(handle, {worldPosX, worldPosY});
    const int passengers = static_cast<int>(car.CharsInsideCar().size());
    const TowerBuildingBaseRaw* base = block.BaseBuilding();
    const int star = base != nullptr ? base->currentBuildingStarLevel : 0;
    // Only the number of passengers is compared, so the figures stay when one person leaves as
    // another enters.
    if (passengers == shownPassengers && star == shownStarLevel) {
        return;
    }
    // While catching up, figures are rebuilt only in one chosen second of each period. The shown
    // values stay old until then, so the difference is noticed again in a later update.
    if (context.isCatchingUp &&
        context.match.Clock().totalPlayedRealSeconds % CATCH_UP_FIGURES_EVERY_SECONDS !=
            CATCH_UP_FIGURES_AT_SECOND) {
        return;
    }
    Redraw(context, block, car);
}

void TowerWorldElevatorCar::Redraw(TowerWorldViewContext& context, const TowerBuildingElevatorBlockRaw& block,
                                   const TowerElevatorCarRaw& car) {
    TowerScene& scene = context.scene;
    const TowerBuildingBaseRaw* base = block.BaseBuilding();
    // These are stored before the test for a missing base building, so a block without one does
    // not come back here on every update.
    shownPassengers = static_cast<int>(car.CharsInsideCar().size());
    shownStarLevel = base != nullptr ? base->currentBuildingStarLevel : 0;
    for (const TowerSceneHandle figure : listSillhouetteElems) {
        scene.Destroy(figure);
    }
    listSillhouetteElems.clear();
    if (base == nullptr) {
        return;
    }
    const TowerBuildingTemplate& type = base->Template();
    const std::string picture = TowerBuildingSpriteNames::ElevatorCar(type, shownStarLevel);
    // If the lookup gives no sprite, the plain picture name is used.
    scene.SetSprite(handle, FOLDER, context.sprites.GetGameSprite(FOLDER, picture, false).value_or(picture));
    const auto& templates =
        context.config.GetAllSillhouetteTemplatesForKey(type.buildingType, shownStarLevel);
    // Choosing figures uses the cosmetic random source, so it leaves the match's own random
    // sequence alone.
    const auto figures = TowerSilhouettePicker::Pick(templates, shownPassengers, block.maxPeopleInsideCar,
                                                     context.cosmeticRandom);
    const float width = static_cast<float>(type.tilesWidth);
    const std::string name =
        "SillhouetteElev_" + std::to_string(elevatorBlockId) + "_" + std::to_string(carIndex);
    for (const TowerBuildingSillhouetteTemplateRaw* figure : figures) {
        // Only x is scaled by the car's width: factor 0.25 in a car two tiles wide lies 0.5 from
        // the car's own position. The depth puts figures just in front of their car.
        const TowerSceneHandle h = TowerWorldSceneObjects::CreateSprite(
            scene, name, "characters", "silhouette-" + std::to_string(figure->spriteNum),
            {figure->spriteFactorX * width, figure->spriteFactorY}, worldPosZ - 0.0005f, {}, handle);
        scene.SetLocalScale(h, {figure->spriteScale, figure->spriteScale});
        listSillhouetteElems.push_back(h);
    }
}
