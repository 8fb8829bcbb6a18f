/*
 * Keeps a single outline sprite, created hidden, and moves it around whichever building is
 * selected. Update runs each frame and places the outline only when it was hidden or the selected
 * id changed, while HighlightSelectedBuilding places it at once. Both go through Place, which
 * records the shown flag and the id that Update compares against.
 */
#include "view/TowerWorldBuildingInfoOverlay.h"

#include "engine/TowerScene.h"
#include "platform/TowerDebugLog.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

TowerWorldBuildingInfoOverlay::TowerWorldBuildingInfoOverlay(TowerWorldViewContext& context) {
    overlay = TowerWorldSceneObjects::CreateSprite(
        context.scene, "BuildingInfoOverlay", "world", "building_selection_overlay", {},
        TowerWorldDepth::WORLD_Z_BUILDING_OVERLAY, {1.0f, 1.0f}, context.root);
    // A sliced sprite stretches its middle and keeps its borders, so the outline is equally thick
    // on narrow and wide buildings.
    context.scene.Find(overlay)->sprite->isSliced = true;
    context.scene.Hide(overlay);
}

void TowerWorldBuildingInfoOverlay::HighlightSelectedBuilding(TowerWorldViewContext& context,
                                                              const TowerWorldBuilding* selectedView) {
    if (selectedView == nullptr) {
        context.log.Log("HighlightSelectedBuilding - no selected building to show");
        return;
    }
    Place(context, *selectedView);
}

void TowerWorldBuildingInfoOverlay::Update(TowerWorldViewContext& context,
                                           const TowerWorldBuilding* selectedView) {
    if (selectedView == nullptr) {
        // The scene is told to hide once, on the first frame without a selection.
        if (isShown) {
            isShown = false;
            highlightedBuildingId = 0;
            context.scene.Hide(overlay);
        }
        return;
    }
    if (!isShown || highlightedBuildingId != selectedView->BuildingId()) {
        Place(context, *selectedView);
    }
}

void TowerWorldBuildingInfoOverlay::Place(TowerWorldViewContext& context, const TowerWorldBuilding& view) {
    TowerScene& scene = context.scene;
    scene.SetLocalPosition(overlay, {view.WorldX(), view.WorldY()});
    // The margin counts on both sides: a view 4 wide gets an outline 4.16 wide.
    TowerWorldSceneObjects::SetSize(scene, overlay,
                                    {view.Width() + 2.0f * MARGIN, view.Height() + 2.0f * MARGIN});
    scene.Show(overlay);
    isShown = true;
    highlightedBuildingId = view.BuildingId();
}
