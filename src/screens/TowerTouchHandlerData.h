#pragma once

#include "base/TowerCoordsFloorTile.h"
#include "engine/TowerVec2.h"
#include "view/TowerWorldButtonHits.h"

// One touch, from the frame the finger goes down to the frame it lifts: where it is, where it began,
// which of the world's buttons it was on, and whether a tap has already been acted on.
struct TowerTouchHandlerData {
    bool mTouchCurrentUnderUIElement = false;
    TowerVec2 mTouchCurrentScreenPos;
    TowerVec2 mTouchCurrentWorldPos;
    TowerVec2 mTouchCurrentViewportPos;
    TowerCoordsFloorTile mTouchCurrentTilePos = TowerCoordsFloorTile::NULL_COORDS;
    TowerVec2 mTouchCurrentDelta;
    float mTouchCurrentTime = 0.0f;
    TowerWorldButtonHits mTouchCurrentButtons;
    bool mTouchStartUnderUIElement = false;
    TowerVec2 mTouchStartScreenPos;
    TowerVec2 mTouchStartWorldPos;
    float mTouchStartTime = 0.0f;
    TowerCoordsFloorTile mTouchStartTilePos = TowerCoordsFloorTile::NULL_COORDS;
    TowerVec2 touchStartCameraPos;
    TowerWorldButtonHits mTouchStartButtons;
    // 0 while the touch lasts.
    float mTouchFinishTime = 0.0f;
    bool hasProcessedTouch = false;

    bool HasFinished() const { return mTouchFinishTime > 0.0f; }
};
