#pragma once

#include "engine/TowerSceneHandle.h"

struct TowerWorldViewContext;

// What a working billboard shows on its screen: the native advert loaded for it (its picture, title
// and call to action), and until one is loaded the loading view, a spinner turning
// half a round every second. A new advert (its revision changes) is drawn afresh.
class TowerWorldBillboardInner {
  public:
    static constexpr float HALF_TURN_SECONDS = 1.0f;

    TowerWorldBillboardInner(TowerWorldViewContext& context, TowerSceneHandle billboard, int billboardId);

    void Update(TowerWorldViewContext& context);
    void Destroy(TowerWorldViewContext& context);
    TowerSceneHandle Handle() const { return root; }
    // The advert drawn now (nothing: the loading view).
    bool IsShowingAdvert() const { return !advert.IsEmpty(); }

  private:
    void UpdateSpinner(TowerWorldViewContext& context);
    void ShowAdvert(TowerWorldViewContext& context);

    int billboardId = 0;
    TowerSceneHandle root;
    TowerSceneHandle spinner;
    TowerSceneHandle advert;
    int drawnRevision = -1;
    float lastTurnTime = -99.0f;
    bool isTurned = false;
};
