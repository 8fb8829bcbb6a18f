#pragma once

#include <vector>

#include "engine/TowerSceneHandle.h"

struct TowerWorldViewContext;

// The cranes on the roof while the top floor is being built. Each new top floor moves them to new
// places along the roof.
class TowerWorldConstructionCranes {
  public:
    static constexpr int CRANE_COUNT = 2;

    explicit TowerWorldConstructionCranes(TowerWorldViewContext& context);

    // When the match asks: shown over a top floor being built, hidden otherwise.
    void Update(TowerWorldViewContext& context);
    // The crane at the tower's foot on the start screen, before the match plays.
    void ShowStartScreenCrane(TowerWorldViewContext& context, bool isShown);
    TowerSceneHandle StartScreenCrane() const { return startScreenCrane; }
    bool IsShown() const { return isShown; }
    const std::vector<TowerSceneHandle>& Cranes() const { return cranes; }

  private:
    TowerSceneHandle group;
    std::vector<TowerSceneHandle> cranes;
    TowerSceneHandle startScreenCrane;
    int lastRandomizedCranesTopFloorPositionMaxFloorIndex = -99;
    bool isShown = false;
};
