#pragma once

#include "engine/TowerSceneHandle.h"

class TowerWorldBuilding;
struct TowerWorldViewContext;

// The outline around the selected building. It follows the match's selection: when the selection
// goes (or its building does), so does the outline.
class TowerWorldBuildingInfoOverlay {
  public:
    // A little wider than the building, so the outline frames it rather than covering its edge.
    static constexpr float MARGIN = 0.08f;

    explicit TowerWorldBuildingInfoOverlay(TowerWorldViewContext& context);

    // Over the selected building's view; nothing (a log line) without a selection or a view.
    void HighlightSelectedBuilding(TowerWorldViewContext& context, const TowerWorldBuilding* selectedView);
    // Every frame: hidden while nothing is selected, kept on the selected building otherwise.
    void Update(TowerWorldViewContext& context, const TowerWorldBuilding* selectedView);
    bool IsShown() const { return isShown; }
    int HighlightedBuildingId() const { return highlightedBuildingId; }
    TowerSceneHandle Handle() const { return overlay; }

  private:
    void Place(TowerWorldViewContext& context, const TowerWorldBuilding& view);

    TowerSceneHandle overlay;
    bool isShown = false;
    int highlightedBuildingId = 0;
};
