#pragma once

// Which of the world's own buttons a point on the screen is on (only those shown count).
struct TowerWorldButtonHits {
    bool isOnBuildFloorTop = false;
    bool isOnBuildFloorBottom = false;
    bool isOnGhostMoveLeft = false;
    bool isOnGhostMoveRight = false;
    bool isOnButtonRestartTower = false;
    bool isOnButtonUnlockNextTower = false;

    bool Any() const {
        return isOnBuildFloorTop || isOnBuildFloorBottom || isOnGhostMoveLeft || isOnGhostMoveRight ||
               isOnButtonRestartTower || isOnButtonUnlockNextTower;
    }
};
