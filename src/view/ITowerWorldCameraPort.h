#pragma once

#include "view/TowerCameraMoveSpeed.h"

// What the world asks of the camera: to travel to a centre. Returns the seconds the move takes at
// most (the world waits that long before opening a panel on what it centred).
class ITowerWorldCameraPort {
  public:
    virtual ~ITowerWorldCameraPort() = default;
    virtual float SetTargetCameraCenterTo(float posX, float posY, TowerCameraMoveSpeed cameraMoveSpeed) = 0;
};
