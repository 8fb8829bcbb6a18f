#include "view/TowerMatchControllerWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerCharacterRaw.h"
#include "view/TowerBuildingSpriteNames.h"

namespace {

constexpr int FRAMES_BETWEEN_FULL_REFRESHES = 30;
constexpr float MIN_ORTHOGRAPHIC_SIZE = 2.0f;
constexpr float MAX_ORTHOGRAPHIC_SIZE = 18.0f;
constexpr float WHEEL_ZOOM_FACTOR = 0.9f;
constexpr int BUILDING_DEPTH = 10;
constexpr int STAIRS_DEPTH = 20;
constexpr int PERSON_DEPTH = 30;
// A person's feet stand a little above the floor line of its floor.
constexpr float PERSON_FEET_ABOVE_FLOOR = 0.34f;

}  // namespace

TowerMatchControllerWorld::TowerMatchControllerWorld(TowerEngine& engine, TowerCurrentMatch& match)
    : engine(engine), match(match) {
    BuildScenery();
    ResetCamera();
}

void TowerMatchControllerWorld::BuildScenery() {
    TowerScene& scene = engine.Scene();
    const TowerTowerDefsRaw& def = match.GetTowerDef();
    const float ground = static_cast<float>(match.GroundFloorIndex()) + WORLD_ORIGIN_OFFSET;
    const float width = static_cast<float>(def.numTilesPerFloor);
    const float centreX = WORLD_ORIGIN_OFFSET + width / 2.0f;
    // The sky reaches well past the tower's last floor; the earth well below its last basement.
    const float skyHeight = static_cast<float>(def.totalFloors - def.numUndergroundFloors) + 30.0f;
    sky = scene.Create("Sky");
    scene.SetSprite(sky, "world", "sky_day");
    scene.Find(sky)->sprite->size = {width + 80.0f, skyHeight};
    scene.SetLocalPosition(sky, {centreX, ground + skyHeight / 2.0f});
    earth = scene.Create("Earth");
    scene.SetSprite(earth, "world", "underground_earth");
    const float earthDepth = static_cast<float>(def.numUndergroundFloors) + 20.0f;
    scene.Find(earth)->sprite->size = {width + 80.0f, earthDepth};
    scene.SetLocalPosition(earth, {centreX, ground - earthDepth / 2.0f});
    scene.SetDepth(sky, 0);
    scene.SetDepth(earth, 1);
}

void TowerMatchControllerWorld::ResetCamera() {
    TowerCamera& camera = engine.Camera();
    const float width = static_cast<float>(match.GetTowerDef().numTilesPerFloor) + 2.0f;
    const float aspect = std::max(camera.Aspect(), 0.01f);
    camera.SetOrthographicSize(
        std::clamp(width / (2.0f * aspect), MIN_ORTHOGRAPHIC_SIZE, MAX_ORTHOGRAPHIC_SIZE));
    camera.SetPosition(
        ClampCamera({WORLD_ORIGIN_OFFSET + width / 2.0f - 1.0f,
                     static_cast<float>(match.GroundFloorIndex()) + WORLD_ORIGIN_OFFSET + 3.0f}));
}

TowerVec2 TowerMatchControllerWorld::ClampCamera(TowerVec2 position) const {
    const TowerTowerDefsRaw& def = match.GetTowerDef();
    const float left = WORLD_ORIGIN_OFFSET - 2.0f;
    const float right = WORLD_ORIGIN_OFFSET + static_cast<float>(def.numTilesPerFloor) + 2.0f;
    const float bottom =
        WORLD_ORIGIN_OFFSET + static_cast<float>(std::max(match.unlockedFloorIndexMin, 0)) - 2.0f;
    const float top =
        WORLD_ORIGIN_OFFSET + static_cast<float>(std::max(match.unlockedFloorIndexMax, 0)) + 6.0f;
    return {std::clamp(position.x, left, std::max(left, right)),
            std::clamp(position.y, bottom, std::max(bottom, top))};
}

void TowerMatchControllerWorld::HandleCameraInput() {
    TowerCamera& camera = engine.Camera();
    const TowerInput& input = engine.Input();
    if (input.WheelDelta() != 0.0f) {
        float size = camera.OrthographicSize();
        size *= input.WheelDelta() > 0.0f ? WHEEL_ZOOM_FACTOR : 1.0f / WHEEL_ZOOM_FACTOR;
        camera.SetOrthographicSize(std::clamp(size, MIN_ORTHOGRAPHIC_SIZE, MAX_ORTHOGRAPHIC_SIZE));
    }
    for (const TowerTouch& touch : input.Touches()) {
        if (touch.phase == TowerTouchPhase::MOVED) {
            const float unitsPerPixel = 1.0f / std::max(camera.PixelsPerUnit(), 0.0001f);
            camera.SetPosition(ClampCamera({camera.Position().x - touch.delta.x * unitsPerPixel,
                                            camera.Position().y - touch.delta.y * unitsPerPixel}));
            break;
        }
    }
}

void TowerMatchControllerWorld::UpdateFrame() {
    match.RunFrameStartHousekeeping();
    TowerMatchPresentationState& presentation = match.Presentation();
    const bool isAsked = presentation.isPendingCreateWorldBuildings || presentation.hasBuildingDeleted ||
                         presentation.isPendingCreateWorldChars || presentation.hasCharDeleted;
    if (isAsked || ++framesSinceFullRefresh >= FRAMES_BETWEEN_FULL_REFRESHES) {
        presentation.isPendingCreateWorldBuildings = false;
        presentation.hasBuildingDeleted = false;
        RefreshBuildingViews();
        framesSinceFullRefresh = 0;
    }
    presentation.isPendingCreateWorldChars = false;
    presentation.hasCharDeleted = false;
    RefreshPersonViews();
    match.UpdateTickTime();
}

void TowerMatchControllerWorld::RefreshBuildingViews() {
    TowerScene& scene = engine.Scene();
    std::unordered_map<int, TowerSceneHandle> kept;
    for (const TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
        if (b->Deleted() || !b->HasPosition()) {
            continue;
        }
        TowerSceneHandle view;
        if (const auto found = buildingViews.find(b->buildingId); found != buildingViews.end()) {
            view = found->second;
            buildingViews.erase(found);
        } else {
            view = scene.Create("Building_" + std::to_string(b->buildingId));
        }
        const TowerBuildingTemplate& t = b->Template();
        const float w = static_cast<float>(t.tilesWidth);
        const float h = static_cast<float>(t.tilesHeight);
        scene.SetLocalPosition(
            view, {static_cast<float>(b->positionCoords.tileIndex) + WORLD_ORIGIN_OFFSET + w / 2.0f,
                   static_cast<float>(b->positionCoords.floorIndex) + WORLD_ORIGIN_OFFSET + h / 2.0f});
        const std::string sprite = TowerBuildingSpriteNames::WithLowerLevelFallback(
            TowerBuildingSpriteNames::BackgroundOf(*b),
            [this](const std::string& name) { return engine.Sprites().Has("buildings", name); });
        const TowerSceneObject* object = scene.Find(view);
        if (!object->sprite || object->sprite->name != sprite) {
            scene.SetSprite(view, "buildings", sprite);
        }
        scene.Find(view)->sprite->size = {w, h};
        // A building still being built shows dimmed until it opens.
        scene.Find(view)->sprite->color =
            b->IsUnderBaseConstruction() ? TowerColor{0xB0, 0xB0, 0xB0, 0xFF} : TOWER_COLOR_WHITE;
        scene.SetDepth(
            view, t.buildingLayer == TowerBuildingLayerType::LAYER_1_STAIRS ? STAIRS_DEPTH : BUILDING_DEPTH);
        kept.emplace(b->buildingId, view);
    }
    // Views left over belong to buildings that are gone.
    for (const auto& [id, view] : buildingViews) {
        scene.Destroy(view);
    }
    buildingViews = std::move(kept);
}

void TowerMatchControllerWorld::RefreshPersonViews() {
    TowerScene& scene = engine.Scene();
    std::unordered_map<int, TowerSceneHandle> kept;
    for (const auto& person : match.allCharsInsideTowerList) {
        const TowerCharacterRaw& c = *person;
        const bool isShown = !c.isCharDeleted && c.currentPos != TowerCoordsFloorTile::NULL_COORDS &&
                             c.moveState != TowerCharacterMoveState::INSIDE_BUILDING;
        if (!isShown) {
            continue;
        }
        TowerSceneHandle view;
        if (const auto found = personViews.find(c.characterId); found != personViews.end()) {
            view = found->second;
            personViews.erase(found);
        } else {
            view = scene.Create("Person_" + std::to_string(c.characterId));
            scene.SetSprite(view, "characters", "wchar_char" + std::to_string(c.characterId % 6) + "_anim0");
            scene.SetDepth(view, PERSON_DEPTH);
        }
        scene.SetLocalPosition(view, {static_cast<float>(c.currentPos.tileIndex) + WORLD_ORIGIN_OFFSET + 0.5f,
                                      static_cast<float>(c.currentPos.floorIndex) + WORLD_ORIGIN_OFFSET +
                                          PERSON_FEET_ABOVE_FLOOR});
        scene.Find(view)->sprite->isFlippedX = !c.animIsCurrentMoveDirRight;
        kept.emplace(c.characterId, view);
    }
    for (const auto& [id, view] : personViews) {
        scene.Destroy(view);
    }
    personViews = std::move(kept);
}
