#pragma once

#include "engine/TowerSceneHandle.h"

struct TowerWorldViewContext;

// The two buttons above the top floor and below the lowest that start a new floor, with its price
// and time. They show only while the screen adds floors, and each only where a floor can start.
class TowerWorldNewFloorButtons {
  public:
    static constexpr float BUTTON_WIDTH = 3.0f;
    static constexpr float BUTTON_HEIGHT = 1.25f;
    static constexpr float DISTANCE_FROM_FLOOR = 2.0f;

    explicit TowerWorldNewFloorButtons(TowerWorldViewContext& context);

    // cameraX: the buttons stay under the camera, within the tower's width.
    void Update(TowerWorldViewContext& context, bool isExpandingFloors, float cameraX);

    TowerSceneHandle TopButton() const { return top.button; }
    TowerSceneHandle BottomButton() const { return bottom.button; }

  private:
    struct Button {
        TowerSceneHandle button;
        TowerSceneHandle price;
        TowerSceneHandle time;
    };
    static Button Create(TowerWorldViewContext& context, bool isTop);
    void Place(TowerWorldViewContext& context, Button& button, bool isTop, bool isShown, float x);

    Button top;
    Button bottom;
};
