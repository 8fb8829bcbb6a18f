#pragma once

#include "engine/TowerSceneHandle.h"

struct TowerWorldViewContext;

// One construction worker on a building site: a picture of eleven, its two frames taking turns every
// 0.3 to 0.47 real seconds.
class TowerWorkerSpriteAnim {
  public:
    static constexpr const char* SPRITE_BUILDING_WORKER_PREFIX = "building_worker_";
    static constexpr int WORKER_PICTURES = 11;
    static constexpr float FRAME_SECONDS = 0.3f;
    static constexpr float FRAME_SECONDS_RANDOM = 0.17f;

    // A worker on the building (its view's object), somewhere along its width on its lowest floor.
    TowerWorkerSpriteAnim(TowerWorldViewContext& context, TowerSceneHandle building, int buildingId,
                          float buildingWidth, float buildingHeight);

    void Update(TowerWorldViewContext& context);
    void Destroy(TowerWorldViewContext& context);
    TowerSceneHandle Handle() const { return handle; }
    bool IsShowingSecondFrame() const { return isSecondFrame; }

  private:
    TowerSceneHandle handle;
    int pictureNumber = 1;
    bool isSecondFrame = false;
    float nextSwitchTime = -99.0f;
};
