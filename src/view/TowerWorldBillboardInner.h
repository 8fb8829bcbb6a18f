#pragma once

#include "engine/TowerSceneHandle.h"

struct TowerWorldViewContext;

// What a working billboard shows on its screen. Until an advert is loaded for it, the loading view:
// a spinner turning half a round every second.
class TowerWorldBillboardInner {
  public:
    static constexpr float HALF_TURN_SECONDS = 1.0f;

    TowerWorldBillboardInner(TowerWorldViewContext& context, TowerSceneHandle billboard, int billboardId);

    void Update(TowerWorldViewContext& context);
    void Destroy(TowerWorldViewContext& context);
    TowerSceneHandle Handle() const { return root; }

  private:
    TowerSceneHandle root;
    TowerSceneHandle spinner;
    float lastTurnTime = -99.0f;
    bool isTurned = false;
};
