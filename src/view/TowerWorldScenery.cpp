/*
 * Builds the backdrop around a tower as scene sprites, then recolours and moves them while the
 * game runs. The constructor lays out sky, ground, moon and clouds from the tower's floor and tile
 * counts, and sorts the handles into lists that later calls walk: star rows, lit scenery and
 * drifting sky objects. A change of daylight goes through ApplyDayLight, which touches colour,
 * visibility and the twilight picture, but no positions. Movement has two steps: UpdateSkyObjects
 * advances the stored positions, and PlaceSkyObjects then turns them into drawn positions for a
 * given camera, so it belongs after the update.
 */
#include "view/TowerWorldScenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerScene.h"
#include "platform/TowerRandom.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr const char* FOLDER = "world";
// Sky layers draw in this order behind everything; each is a hair nearer than the one before.
constexpr float Z_SKY = TowerWorldDepth::WORLD_Z_BACKGROUND;
constexpr float Z_STARS = 0.9990f;
constexpr float Z_MOON = 0.9980f;
constexpr float Z_CLOUDS = 0.9970f;
constexpr float Z_GROUND_STRIPS = 0.9800f;
// Tile sizes are in world units, and the row loops use them as the step from one row to the next,
// so they have to match the height at which the sprites are drawn.
constexpr float EARTH_TILE = 5.0f;
constexpr float STARS_TILE = 4.0f;
constexpr float MOUNTAINS_WIDTH = 16.0f;
// Divided by a cloud's distance factor to get its scale, so a larger factor gives a smaller cloud.
constexpr float CLOUD_SCALE_NUMERATOR = 20.0f;
constexpr float MOON_DISTANCE_FACTOR = 50.0f;
constexpr float MOON_INITIAL_ALPHA = 0.2f;
constexpr int CLOUD_PICTURES = 5;
constexpr float CLOUDS_PER_FLOOR = 0.4f;

// Sets the length over which the sprite repeats. The handle must belong to a live object that has
// a sprite, because the result of Find is used directly.
void MakeTiled(TowerScene& scene, TowerSceneHandle handle, float length) {
    scene.Find(handle)->sprite->tiledLength = length;
}
}  // namespace

// Keeps a reference to the context, which must outlive this object because ApplyDayLight draws
// through it. ApplyDayLight runs last: it colours what the four build steps have put into the
// lists, starting from the default light and the dawn picture.
TowerWorldScenery::TowerWorldScenery(TowerWorldViewContext& worldContext, const TowerTowerDefsRaw& towerDef)
    : context(worldContext),
      tiles(towerDef.numTilesPerFloor),
      overgroundFloors(towerDef.totalFloors - towerDef.numUndergroundFloors),
      undergroundFloors(towerDef.numUndergroundFloors),
      groundFloorIndex(towerDef.indexOfGroundFloor),
      centreX(TowerWorldCoords::GetTowerCenterX(towerDef.numTilesPerFloor)),
      groundLine(static_cast<float>(towerDef.indexOfGroundFloor) + TowerWorldCoords::WORLD_ORIGIN_OFFSET),
      worldWidth(static_cast<float>(towerDef.numTilesPerFloor + 2 * SIDE_TILES)) {
    BuildSky(context);
    BuildGround(context);
    BuildMoon(context);
    BuildClouds(context);
    ApplyDayLight(light, true);
}

void TowerWorldScenery::BuildSky(TowerWorldViewContext& c) {
    TowerScene& scene = c.scene;
    // The sky stands on the ground line: its centre is half its height above it. With 60
    // overground floors it is 60 + 40 = 100 high and centred 50 above the line.
    const float height = static_cast<float>(overgroundFloors + SKY_FLOORS_ABOVE_TOWER);
    const TowerVec2 middle{centreX, groundLine + height / 2.0f};
    const TowerVec2 size{worldWidth, height};
    // The three skies share one rectangle and one depth, so what the player sees depends on the
    // alpha that ApplyDayLight gives each of them.
    nightSky = TowerWorldSceneObjects::CreateSprite(scene, "SkyNight", FOLDER, "sky_night", middle, Z_SKY,
                                                    size, c.root);
    daySky =
        TowerWorldSceneObjects::CreateSprite(scene, "SkyDay", FOLDER, "sky_day", middle, Z_SKY, size, c.root);
    twilightSky = TowerWorldSceneObjects::CreateSprite(scene, "SkyTwilight", FOLDER, "sky_dawn", middle,
                                                       Z_SKY, size, c.root);
    // Rounded up so that the last row still covers the top of the sky: a height of 102 needs 102 /
    // 4 = 25.5, so 26 rows, the last reaching 2 units past the top.
    const int rows = static_cast<int>(std::ceil(height / STARS_TILE));
    const float left = centreX - worldWidth / 2.0f;
    for (int row = 0; row < rows; ++row) {
        // A tiled sprite is placed by the centre of its first tile, hence half a tile in from the
        // left edge. Row 0 is centred 2 units above the ground line, row 1 at 6.
        const TowerVec2 at{left + STARS_TILE / 2.0f,
                           groundLine + STARS_TILE * (static_cast<float>(row) + 0.5f)};
        const TowerSceneHandle stars = TowerWorldSceneObjects::CreateSprite(
            scene, "SkyStars_" + std::to_string(row), FOLDER, "sky_night_stars", at, Z_STARS, {}, c.root);
        MakeTiled(scene, stars, worldWidth);
        starRows.push_back(stars);
    }
    const TowerSceneHandle mountains = TowerWorldSceneObjects::CreateSprite(
        scene, "Mountains", FOLDER, "mountains", {left + MOUNTAINS_WIDTH / 2.0f, groundLine + 1.0f},
        TowerWorldDepth::WORLD_Z_MOUNTAINS, {}, c.root);
    MakeTiled(scene, mountains, worldWidth);
    litScenery.push_back(mountains);
}

void TowerWorldScenery::BuildGround(TowerWorldViewContext& c) {
    TowerScene& scene = c.scene;
    const float depth = static_cast<float>(undergroundFloors + EARTH_FLOORS_BELOW_TOWER);
    // With 10 underground floors the depth is 50, which gives 10 rows, the first centred 2.5 units
    // below the ground line. The earth can share the sky's depth value because it starts where the
    // sky ends.
    const int rows = static_cast<int>(std::ceil(depth / EARTH_TILE));
    const float left = centreX - worldWidth / 2.0f;
    for (int row = 0; row < rows; ++row) {
        const TowerVec2 at{left + EARTH_TILE / 2.0f,
                           groundLine - EARTH_TILE * (static_cast<float>(row) + 0.5f)};
        const TowerSceneHandle earth = TowerWorldSceneObjects::CreateSprite(
            scene, "Underground_" + std::to_string(row), FOLDER, "underground_earth", at, Z_SKY, {}, c.root);
        MakeTiled(scene, earth, worldWidth);
        litScenery.push_back(earth);
    }
    // People and cars come from the street on the left; the grass runs off to the right.
    const float towerLeft = TowerWorldCoords::WORLD_ORIGIN_OFFSET;
    const float towerRight = towerLeft + static_cast<float>(tiles);
    const TowerSceneHandle street =
        TowerWorldSceneObjects::CreateSprite(scene, "GroundStreet", FOLDER, "ground_street_strip",
                                             {left + 0.5f, groundLine}, Z_GROUND_STRIPS, {}, c.root);
    // The street fills the gap from the world's left edge to the tower, and the grass the gap from
    // the tower to the right edge. With the tower in the middle of the world each is SIDE_TILES =
    // 13 long.
    MakeTiled(scene, street, towerLeft - left);
    const TowerSceneHandle grass =
        TowerWorldSceneObjects::CreateSprite(scene, "GroundGrass", FOLDER, "ground_grass_strip",
                                             {towerRight + 0.5f, groundLine}, Z_GROUND_STRIPS, {}, c.root);
    MakeTiled(scene, grass, left + worldWidth - towerRight);
    // Both strips join the lit list, so they darken at night together with the earth and the
    // mountains.
    litScenery.push_back(street);
    litScenery.push_back(grass);
}

void TowerWorldScenery::BuildClouds(TowerWorldViewContext& c) {
    TowerRandom& random = c.cosmeticRandom;
    // The fraction is cut off: 9 overground floors give 3.6, so 3 clouds, and 2 floors give none.
    const int count = static_cast<int>(static_cast<float>(overgroundFloors) * CLOUDS_PER_FLOOR);
    const float ground = static_cast<float>(groundFloorIndex);
    for (int i = 0; i < count; ++i) {
        TowerSkyObjectPosition cloud;
        cloud.objType = TowerSkyObjectType::CLOUD;
        // The drifting range reaches ten tiles past the tower on either side: the last tile is
        // tiles - 1, so ten further is tiles + 9.
        cloud.worldMinX = TowerWorldCoords::GetCenterXOfTileIndex(-10.0f);
        cloud.worldMaxX = TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(tiles + 9));
        cloud.objDistanceFactor = random.Range(10.0f, 20.0f);
        cloud.objPosX = random.Range(3.5f, static_cast<float>(tiles) - 1.0f + 10.5f + 7.0f);
        // The max keeps the upper end from falling below the lower one on low towers. With 3
        // overground floors the top would be ground + 2, so ground + 3 is used and both ends are
        // equal.
        cloud.objPosY = random.Range(
            ground + 3.0f + 10.5f,
            std::max(ground + 3.0f, ground + static_cast<float>(overgroundFloors) - 1.0f) + 10.5f);
        // The sign gives the direction, so clouds drift both ways.
        cloud.objSpeedHoriz = random.Range(-20.0f, 20.0f);
        // The first two greet the player near the tower's first floors.
        if (i < 2) {
            // Replaces the position drawn above. The earlier draws have still been taken from the
            // random source, so these two clouds use up two more values than the others.
            cloud.objPosX = random.Range(centreX - 3.0f, centreX + 3.0f);
            cloud.objPosY = random.Range(ground + 2.0f + 10.5f, ground + 5.0f + 10.5f);
        }
        // Starting with the target at the cloud's own height leaves no difference to animate at
        // first.
        cloud.targetAnimPosY = cloud.objPosY;
        const int picture = random.Range(1, CLOUD_PICTURES + 1);
        cloud.drawnObject = TowerWorldSceneObjects::CreateSprite(
            c.scene, "SkyCloud_" + std::to_string(i), FOLDER, "new_cloud_" + std::to_string(picture),
            {cloud.objPosX, cloud.objPosY}, Z_CLOUDS, {}, c.root);
        // A distance factor of 10 gives scale 2, and 20 gives scale 1.
        const float scale = CLOUD_SCALE_NUMERATOR / cloud.objDistanceFactor;
        c.scene.SetLocalScale(cloud.drawnObject, {scale, scale});
        litScenery.push_back(cloud.drawnObject);
        // The list holds a copy, so the drawn object and the rest must be filled in before this
        // point.
        skyObjects.push_back(cloud);
    }
}

void TowerWorldScenery::BuildMoon(TowerWorldViewContext& c) {
    TowerRandom& random = c.cosmeticRandom;
    const float ground = static_cast<float>(groundFloorIndex);
    TowerSkyObjectPosition moon;
    moon.objType = TowerSkyObjectType::MOON;
    moon.worldMinX = TowerWorldCoords::GetCenterXOfTileIndex(-10.0f);
    moon.worldMaxX = TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(tiles + 9));
    // Well beyond the 10 to 20 of the clouds, which marks the moon as the farthest of the sky
    // objects.
    moon.objDistanceFactor = MOON_DISTANCE_FACTOR;
    moon.objPosX = random.Range(centreX - 3.0f, centreX + 3.0f);
    moon.objPosY = random.Range(ground + 2.0f + 10.5f, ground + 5.0f + 10.5f);
    moon.objSpeedHoriz = 0.0f;
    moon.targetAnimPosY = moon.objPosY;
    moon.drawnObject = TowerWorldSceneObjects::CreateSprite(c.scene, "SkyMoon", FOLDER, "sky_moon",
                                                            {moon.objPosX, moon.objPosY}, Z_MOON, {}, c.root);
    // Holds only until the constructor's closing ApplyDayLight, which sets the alpha from the
    // daylight.
    TowerWorldSceneObjects::SetColor(c.scene, moon.drawnObject,
                                     TOWER_COLOR_WHITE.WithAlphaScaled(MOON_INITIAL_ALPHA));
    // The moon stays out of litScenery, whose members are set to full alpha; its own alpha has to
    // follow the light.
    skyObjects.push_back(moon);
}

// Stores the light for CurrentLight and repaints the layers from it. isMorning only picks the dawn
// or the dusk picture; the strength of the twilight comes from the light.
void TowerWorldScenery::ApplyDayLight(const TowerWorldDayLight& dayLight, bool isMorning) {
    light = dayLight;
    TowerScene& scene = context.scene;
    TowerWorldSceneObjects::SetColorAndVisibility(scene, daySky, light.DaySkyColor());
    TowerWorldSceneObjects::SetColorAndVisibility(scene, nightSky, light.NightSkyColor());
    scene.SetSprite(twilightSky, FOLDER, isMorning ? "sky_dawn" : "sky_dusk");
    TowerWorldSceneObjects::SetColorAndVisibility(scene, twilightSky, light.TwilightSkyColor());
    // Under a fully opaque day sky the night layer need not be drawn at all.
    if (light.DaySkyColor().a == 255) {
        // Has to follow the colouring of the night sky above, which makes its own choice of
        // visibility that this overrides.
        scene.Hide(nightSky);
    }
    const TowerColor stars = TOWER_COLOR_WHITE.WithAlphaScaled(light.StarsAlpha());
    for (const TowerSceneHandle row : starRows) {
        TowerWorldSceneObjects::SetColorAndVisibility(scene, row, stars);
    }
    // Goes evenly from 0.45 at night to 1 by day: a dayFactor of 0 gives 115, 0.5 gives 185 and 1
    // gives 255. The factor must stay within 0 to 1 for the result to fit a byte.
    const float brightness = NIGHT_SCENERY_BRIGHTNESS + (1.0f - NIGHT_SCENERY_BRIGHTNESS) * light.dayFactor;
    const auto lit = static_cast<std::uint8_t>(std::lround(brightness * 255.0f));
    for (const TowerSceneHandle thing : litScenery) {
        TowerWorldSceneObjects::SetColor(scene, thing, {lit, lit, lit, 255});
    }
    for (const TowerSkyObjectPosition& o : skyObjects) {
        if (o.objType == TowerSkyObjectType::MOON) {
            TowerWorldSceneObjects::SetColor(scene, o.drawnObject,
                                             TOWER_COLOR_WHITE.WithAlphaScaled(light.MoonAlpha()));
        }
    }
}

void TowerWorldScenery::UpdateSkyObjects(TowerWorldViewContext& c, int topUnlockedFloorIndex) {
    // The moon aims four floors above the top unlocked floor, but at least five above the ground
    // floor. With ground 2 and top 4 that is max(6, 5) + 2 = 8; with top 2 it is max(4, 5) + 2 =
    // 7.
    const int moonFloor = std::max(topUnlockedFloorIndex + 2, groundFloorIndex + 3) + 2;
    for (TowerSkyObjectPosition& o : skyObjects) {
        o.Move(c.deltaSeconds, c.isCatchingUp);
        // Each object is handed the moon's target height, clouds included. Retargeting comes
        // before Animate, so a new target already counts in this frame.
        o.Retarget(c.realNow, TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(moonFloor)));
        o.Animate(c.deltaSeconds);
    }
}

// Writes only the scene's positions and leaves the stored ones alone, so it can be repeated for
// another camera without moving the objects on. The anchor is the tower's middle tile on the
// ground floor; 31 tiles give tile 15.
void TowerWorldScenery::PlaceSkyObjects(TowerWorldViewContext& c, TowerVec2 camera) {
    const TowerVec2 anchor{TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(tiles / 2)),
                           TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(groundFloorIndex))};
    for (const TowerSkyObjectPosition& o : skyObjects) {
        c.scene.SetLocalPosition(o.drawnObject, o.DrawnPosition(camera, anchor));
    }
}
