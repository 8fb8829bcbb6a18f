#pragma once

#include "engine/TowerSceneHandle.h"
#include "engine/TowerVec2.h"
#include "view/TowerSkyObjectType.h"

// A cloud or the moon: where it floats in the sky, how it drifts, and where it is drawn for the
// camera. Distant objects (a larger distance factor) trail the camera a little, so the sky has depth.
class TowerSkyObjectPosition {
  public:
    static constexpr float CLOUD_SPEED_FACTOR = 0.03f;
    static constexpr float CLOUD_SPEED_FACTOR_CATCHING_UP = 30.0f;
    static constexpr float MOON_RETARGET_EVERY_SECONDS = 10.0f;
    static constexpr float MOON_RISE_PER_SECOND = 0.03f;
    static constexpr float SNAP_DISTANCE = 0.001f;

    TowerSkyObjectType objType = TowerSkyObjectType::CLOUD;
    float worldMinX = 0.0f;
    float worldMaxX = 0.0f;
    float objDistanceFactor = 1.0f;
    float objPosX = 0.0f;
    float objPosY = 0.0f;
    float objSpeedHoriz = 0.0f;
    float targetAnimPosY = 0.0f;
    float targetAnimSpeedMovePerSecond = 1.0f;
    float lastUpdateRealPositionTime = -99.0f;
    TowerSceneHandle drawnObject;

    // A cloud drifts and wraps round at the ends of its range.
    void Move(float deltaSeconds, bool isCatchingUp);
    // The moon takes a new height now and then (above the top floor, or a little above ground).
    void Retarget(float realNow, float targetY);
    // Eases the height towards its target.
    void Animate(float deltaSeconds);
    // Where to draw it for a camera at `camera`, the tower's middle at `anchor` (x of the middle tile,
    // y of the ground floor's centre).
    TowerVec2 DrawnPosition(TowerVec2 camera, TowerVec2 anchor) const;
};
