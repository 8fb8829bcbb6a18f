#pragma once

#include "engine/TowerSceneHandle.h"

struct TowerWorldViewContext;

// The sign on a floor being built that counts down the time left: every real second in its last ten
// minutes, every ten seconds before.
class TowerWorldFloorCountdownSign {
  public:
    static constexpr float REFRESH_SECONDS_NEAR_END = 1.0f;
    static constexpr float REFRESH_SECONDS = 10.0f;
    static constexpr float NEAR_END_SECONDS = 600.0f;

    // On the floor piece (its view's object) of floor `floorIndex`, `pieceWidth` tiles wide.
    TowerWorldFloorCountdownSign(TowerWorldViewContext& context, TowerSceneHandle piece, int floorIndex,
                                 float pieceWidth);

    void Update(TowerWorldViewContext& context, float secondsLeft);
    void Destroy(TowerWorldViewContext& context);
    TowerSceneHandle Handle() const { return sign; }
    TowerSceneHandle TextHandle() const { return label; }

  private:
    TowerSceneHandle sign;
    TowerSceneHandle label;
    float lastRefreshTime = -99.0f;
};
