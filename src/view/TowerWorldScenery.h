#pragma once

#include <vector>

#include "engine/TowerSceneHandle.h"
#include "engine/TowerVec2.h"
#include "view/TowerSkyObjectPosition.h"
#include "view/TowerWorldDayLight.h"

class TowerTowerDefsRaw;
struct TowerWorldViewContext;

// The still world around the tower: the sky in its layers (day, dawn or dusk, night, stars), the
// mountains, the earth under the ground with the street and the grass along the ground line, and
// the clouds and the moon drifting over the sky.
class TowerWorldScenery {
  public:
    // How far the sky and the earth reach past the tower, so that even the catch-up zoom shows no edge.
    static constexpr int SKY_FLOORS_ABOVE_TOWER = 40;
    static constexpr int EARTH_FLOORS_BELOW_TOWER = 40;
    static constexpr int SIDE_TILES = 13;
    // How bright the mountains, the ground and the clouds stay in the dark of night.
    static constexpr float NIGHT_SCENERY_BRIGHTNESS = 0.45f;

    TowerWorldScenery(TowerWorldViewContext& context, const TowerTowerDefsRaw& towerDef);

    void ApplyDayLight(const TowerWorldDayLight& light, bool isMorning);
    // Clouds drift; the moon rises above the top floor (topUnlockedFloorIndex).
    void UpdateSkyObjects(TowerWorldViewContext& context, int topUnlockedFloorIndex);
    // Draws the sky objects for the camera.
    void PlaceSkyObjects(TowerWorldViewContext& context, TowerVec2 camera);

    const std::vector<TowerSkyObjectPosition>& SkyObjects() const { return skyObjects; }
    TowerWorldDayLight CurrentLight() const { return light; }
    TowerSceneHandle DaySky() const { return daySky; }
    TowerSceneHandle NightSky() const { return nightSky; }

  private:
    void BuildSky(TowerWorldViewContext& context);
    void BuildGround(TowerWorldViewContext& context);
    void BuildClouds(TowerWorldViewContext& context);
    void BuildMoon(TowerWorldViewContext& context);

    TowerWorldViewContext& context;
    int tiles = 0;
    int overgroundFloors = 0;
    int undergroundFloors = 0;
    int groundFloorIndex = 0;
    float centreX = 0.0f;
    // The bottom of the ground floor: the ground line.
    float groundLine = 0.0f;
    float worldWidth = 0.0f;
    TowerSceneHandle daySky;
    TowerSceneHandle twilightSky;
    TowerSceneHandle nightSky;
    std::vector<TowerSceneHandle> starRows;
    // Lit by the sky: darker at night.
    std::vector<TowerSceneHandle> litScenery;
    std::vector<TowerSkyObjectPosition> skyObjects;
    TowerWorldDayLight light;
};
