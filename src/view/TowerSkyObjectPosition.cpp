/*
 * Moves sky objects by kind: clouds drift sideways in Move, and the moon gets a new height in
 * Retarget. Animate then closes the gap to the target height, and DrawnPosition shifts the stored
 * position for the camera without changing it.
 */
#include "view/TowerSkyObjectPosition.h"

#include <cmath>

void TowerSkyObjectPosition::Move(float deltaSeconds, bool isCatchingUp) {
    if (objType != TowerSkyObjectType::CLOUD) {
        return;
    }
    const float factor = CLOUD_SPEED_FACTOR * (isCatchingUp ? CLOUD_SPEED_FACTOR_CATCHING_UP : 1.0f);
    objPosX += objSpeedHoriz * deltaSeconds * factor;
    // A cloud past one end restarts exactly at the other; the overshoot is dropped.
    if (objPosX > worldMaxX) {
        objPosX = worldMinX;
    } else if (objPosX < worldMinX) {
        objPosX = worldMaxX;
    }
}

void TowerSkyObjectPosition::Retarget(float realNow, float targetY) {
    // A negative last time means never set, so the first call always passes.
    if (objType != TowerSkyObjectType::MOON ||
        (lastUpdateRealPositionTime >= 0.0f &&
         realNow < lastUpdateRealPositionTime + MOON_RETARGET_EVERY_SECONDS)) {
        return;
    }
    lastUpdateRealPositionTime = realNow;
    targetAnimPosY = targetY;
    targetAnimSpeedMovePerSecond = MOON_RISE_PER_SECOND;
}

void TowerSkyObjectPosition::Animate(float deltaSeconds) {
    const float distance = targetAnimPosY - objPosY;
    const float step = targetAnimSpeedMovePerSecond * deltaSeconds;
    // A step that would overshoot lands on the target instead.
    if (std::abs(distance) <= SNAP_DISTANCE || std::abs(distance) <= step) {
        objPosY = targetAnimPosY;
        return;
    }
    objPosY += distance > 0.0f ? step : -step;
}

TowerVec2 TowerSkyObjectPosition::DrawnPosition(TowerVec2 camera, TowerVec2 anchor) const {
    const float factor = objDistanceFactor > 0.0f ? objDistanceFactor : 1.0f;
    return {objPosX + (camera.x - anchor.x) / factor, objPosY + (camera.y - anchor.y) / factor};
}
