#pragma once

#include <unordered_map>

#include "engine/TowerSceneHandle.h"
#include "engine/TowerVec2.h"

class TowerCurrentMatch;
class TowerEngine;

// The world of the match screen: each frame it does the frame-start housekeeping of the match, keeps
// one view per building and person in step with the simulation (by id: a view whose building or
// person is gone goes too), and as its last step advances the match's clock.
class TowerMatchControllerWorld {
  public:
    // World units: tile t has its centre at x = t + 10.5, floor f at y = f + 10.5.
    static constexpr float WORLD_ORIGIN_OFFSET = 10.0f;

    TowerMatchControllerWorld(TowerEngine& engine, TowerCurrentMatch& match);

    // Housekeeping, views, then the clock.
    void UpdateFrame();
    // The camera frames the ground floor with the whole width of the tower in view.
    void ResetCamera();
    // Drag pans, the wheel zooms (within limits).
    void HandleCameraInput();

    int BuildingViewCount() const { return static_cast<int>(buildingViews.size()); }
    int PersonViewCount() const { return static_cast<int>(personViews.size()); }

  private:
    void BuildScenery();
    void RefreshBuildingViews();
    void RefreshPersonViews();
    TowerVec2 ClampCamera(TowerVec2 position) const;

    TowerEngine& engine;
    TowerCurrentMatch& match;
    TowerSceneHandle sky;
    TowerSceneHandle earth;
    std::unordered_map<int, TowerSceneHandle> buildingViews;
    std::unordered_map<int, TowerSceneHandle> personViews;
    // Refreshes are asked for by the match; between them a slow sweep keeps sprites in step.
    int framesSinceFullRefresh = 0;
};
