#pragma once

#include "engine/TowerSceneHandle.h"

struct TowerWorldViewContext;

// The two goal signs over the tower: above its last floor, the restart of a finished tower; at the
// floor that opens the next tower, the way to that tower (only until it is open).
class TowerWorldFloorGoals {
  public:
    static constexpr float BLOCK_WIDTH = 4.0f;
    static constexpr float BLOCK_HEIGHT = 1.375f;

    explicit TowerWorldFloorGoals(TowerWorldViewContext& context);

    void Update(TowerWorldViewContext& context);
    // Whether the sign to the next tower is there to be tapped.
    bool IsNextTowerBlockVisible() const { return isNextTowerBlockVisible; }
    TowerSceneHandle RestartBlock() const { return restartBlock; }
    TowerSceneHandle NextTowerBlock() const { return nextTowerBlock; }

  private:
    TowerSceneHandle restartBlock;
    TowerSceneHandle nextTowerBlock;
    float nextTowerBlockY = 0.0f;
    bool hasNextSlot = false;
    bool isNextTowerBlockVisible = false;
    float lastCheckTime = -99.0f;
};
