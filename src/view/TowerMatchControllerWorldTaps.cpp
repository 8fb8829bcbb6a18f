// The world's answers to taps: selecting a building (a room or the stairs in front of it), calling
// an elevator, moving the placement ghost, the new-floor buttons, and opening a building's panel.

#include "base/TowerSharedEnums.h"
#include "core/TowerBuildFloorAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "view/ITowerWorldCameraPort.h"
#include "view/ITowerWorldScreenPort.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldBuildingInfoOverlay.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldFloorGoals.h"
#include "view/TowerWorldGhostBuilding.h"
#include "view/TowerWorldNewFloorButtons.h"

// A tap is used by the first taker in a fixed order: placement mode, then an open HUD menu, then
// the buildings on the tile. Each of the first two returns, so one tap never both moves the ghost
// or closes the menu and changes the selection.
void TowerMatchControllerWorld::HandleSingleClickOnWorld(TowerCoordsFloorTile tile, bool isNearBottomBar) {
    if (screen.CurrentScreenMode() == TowerUIMatchScreenMode::CREATE_BUILDING) {
        const TowerTowerDefsRaw& def = match.GetTowerDef();
        // The bounds passed are last indices, hence the counts less one. The unlocked range
        // narrows this further and includes both of its ends.
        const bool isOnUnlockedFloor =
            tile.IsInsideTowerTemplate(def.totalFloors - 1, def.numTilesPerFloor - 1) &&
            tile.floorIndex >= match.unlockedFloorIndexMin && tile.floorIndex <= match.unlockedFloorIndexMax;
        if (isOnUnlockedFloor) {
            // The ghost follows the screen's centre.
            AnimateCenterOnLocation(tile);
        } else if (!isNearBottomBar) {
            screen.SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
        }
        return;
    }
    if (screen.IsHudMenuOpen()) {
        screen.CloseHudMenu();
        return;
    }
    TowerBuildingBaseRaw* room =
        match.GetBuildingByCoords(tile, true, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    TowerBuildingBaseRaw* stairs =
        match.GetBuildingByCoords(tile, true, TowerBuildingLayerType::LAYER_1_STAIRS, false);
    // An empty tile still records the tap, with the stairs layer. The alternation below needs the
    // room layer as the last one, so whatever appears on this tile later starts with its room.
    if (room == nullptr && stairs == nullptr) {
        lastWorldClickPos = tile;
        lastWorldClickLayer = TowerBuildingLayerType::LAYER_1_STAIRS;
        ClearSelection();
        return;
    }
    // A tile holding both: taps on it take turns between the room and the stairs in front.
    TowerBuildingBaseRaw* chosen = room != nullptr ? room : stairs;
    TowerBuildingLayerType layer =
        room != nullptr ? TowerBuildingLayerType::LAYER_0_BUILDINGS : TowerBuildingLayerType::LAYER_1_STAIRS;
    // With a room and stairs on one tile, the first tap picks the room and records layer 0, the
    // second finds that record and picks the stairs, and the third is back at the room. The record
    // is per tile, so a tap on another tile of the same room starts with the room again.
    if (room != nullptr && stairs != nullptr && lastWorldClickPos == tile &&
        lastWorldClickLayer == TowerBuildingLayerType::LAYER_0_BUILDINGS) {
        chosen = stairs;
        layer = TowerBuildingLayerType::LAYER_1_STAIRS;
    }
    lastWorldClickPos = tile;
    lastWorldClickLayer = layer;
    const TowerBuildingTemplate& type = chosen->Template();
    const bool isUnderWorks = chosen->IsBuildingOrUpgradingModule();
    // A building under works takes this branch whatever its click mode, so an elevator still being
    // built or upgraded is not called by a tap.
    if (isUnderWorks || type.clickMode != TowerBuildingClickMode::CLICK_CALL_ELEVATOR) {
        TowerBottomBarType bar = TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO;
        if (isUnderWorks) {
            bar = TowerBottomBarType::BOTTOMBAR_UNDER_CONSTRUCTION;
        } else if (type.buildingLayer == TowerBuildingLayerType::LAYER_1_STAIRS) {
            bar = TowerBottomBarType::BOTTOMBAR_OVERLAY_DELETE_STAIRS;
        }
        // This test comes last on purpose of order: an unreachable parking place shows its own bar
        // even while it is under construction.
        if (type.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_PARKING &&
            !chosen->isParkingReachable) {
            bar = TowerBottomBarType::BOTTOMBAR_PARKING_UNREACHABLE;
        }
        // A bar other than the plain info one selects the building whatever its click mode. With
        // the info bar only two click modes select; for the others the tap is recorded above but
        // the earlier selection stays.
        const bool isSelected = bar != TowerBottomBarType::BOTTOMBAR_OVERLAY_INFO ||
                                type.clickMode == TowerBuildingClickMode::CLICK_SHOW_PANEL ||
                                type.clickMode == TowerBuildingClickMode::CLICK_SINGLE_ONLY;
        if (isSelected) {
            SelectBuilding(*chosen, bar);
        }
        return;
    }
    // Calling an elevator leaves the selection as it was. A floor the block cannot reach gives
    // neither sound nor call.
    TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(chosen->ElevatorBlockId());
    if (block != nullptr && block->IsFloorReachable(chosen->positionCoords.floorIndex)) {
        screen.PlaySoundElevatorCall();
        block->SetClickedToCallElevator(chosen->positionCoords.floorIndex);
    }
}

// Only the room layer is looked up, so a double tap on a tile with nothing but stairs does nothing
// and leaves the last tap's record alone.
void TowerMatchControllerWorld::HandleDoubleClickOnWorld(TowerCoordsFloorTile tile) {
    if (screen.IsHudMenuOpen()) {
        screen.CloseHudMenu();
        return;
    }
    TowerBuildingBaseRaw* building =
        match.GetBuildingByCoords(tile, true, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    if (building == nullptr) {
        return;
    }
    // An elevator's floors open the elevator's own panel.
    if (const TowerBuildingElevatorBlockRaw* block =
            match.GetElevatorBlockById(building->ElevatorBlockId())) {
        // Without a base building the tapped floor's own building keeps its place as the one to
        // show.
        if (TowerBuildingBaseRaw* base = block->BaseBuilding()) {
            building = base;
        }
    }
    // Recording the room layer means that a single tap on this tile afterwards goes to the stairs,
    // if there are any in front of the room.
    lastWorldClickPos = tile;
    lastWorldClickLayer = TowerBuildingLayerType::LAYER_0_BUILDINGS;
    // The selection is cleared before the panel is asked for, so that the hiding it triggers
    // cannot come after the opening.
    ClearSelection();
    screen.ShowBuildingPanelForBuilding(building->buildingId, 0);
    // Double taps made during the tutorial are not counted.
    if (!game.Ports().tutorial.IsTutorialEnabled()) {
        game.PrefsManager().IncrementDoubleClicksForBuildingInfo();
    }
}

void TowerMatchControllerWorld::SelectBuilding(const TowerBuildingBaseRaw& building,
                                               TowerBottomBarType barType) {
    // The selection lives in three places that must change together: the id in the match's
    // presentation, the overlay and the screen's bottom bar. ClearSelection undoes the same three.
    match.Presentation().selectedBuildingShowInfoId = building.buildingId;
    selectionOverlay->HighlightSelectedBuilding(context, FindBuildingView(building.buildingId));
    screen.ShowBottomBarType(barType);
}

void TowerMatchControllerWorld::ClearSelection() {
    // An id of 0 stands for no selection.
    match.Presentation().selectedBuildingShowInfoId = 0;
    selectionOverlay->Update(context, nullptr);
    screen.HideSelectedBuildingAndBottomInfoPanel();
}

void TowerMatchControllerWorld::HandleClickedButtonExpandFloor(bool isBottom) {
    // No floor is started while commands that block the simulation are still pending; the tap is
    // dropped, not kept for later.
    if (match.IsPendingSimulationBlockingCommands()) {
        return;
    }
    // The tutorial teaches the floor on top; nothing else may start one meanwhile.
    if (game.Ports().tutorial.IsTutorialEnabled() && isBottom) {
        return;
    }
    // The action's flag is the opposite of the parameter: the top button passes isBottom as false,
    // which becomes true here.
    const TowerActionOutcome outcome = TowerRunAction(TowerBuildFloorAction{!isBottom}, match);
    if (!outcome.IsDone()) {
        // The refusal is read only once the outcome is known not to be done. The screen mode stays
        // as it was.
        context.log.Log("HandleClickedButtonExpandFloor - refused: " + outcome.refusal->textKey);
        return;
    }
    screen.SetScreenMode(TowerUIMatchScreenMode::REGULAR_MATCH);
}

// Walks everything under the point and gathers the answers with "or", so a later hit cannot wipe
// out an earlier one and several flags may be set at once.
TowerWorldButtonHits TowerMatchControllerWorld::HitTestWorldButtons(TowerVec2 screenPoint) const {
    TowerWorldButtonHits hits;
    for (const TowerSceneHandle hit :
         TowerSceneDrawer::HitTest(engine.Scene(), engine.Camera(), screenPoint)) {
        hits.isOnBuildFloorTop = hits.isOnBuildFloorTop || hit == newFloorButtons->TopButton();
        hits.isOnBuildFloorBottom = hits.isOnBuildFloorBottom || hit == newFloorButtons->BottomButton();
        hits.isOnGhostMoveLeft = hits.isOnGhostMoveLeft || hit == ghost->MoveLeftButton();
        hits.isOnGhostMoveRight = hits.isOnGhostMoveRight || hit == ghost->MoveRightButton();
        hits.isOnButtonRestartTower = hits.isOnButtonRestartTower || hit == floorGoals->RestartBlock();
        hits.isOnButtonUnlockNextTower =
            hits.isOnButtonUnlockNextTower || hit == floorGoals->NextTowerBlock();
    }
    return hits;
}

bool TowerMatchControllerWorld::IsNextTowerBlockVisible() const {
    return floorGoals->IsNextTowerBlockVisible();
}

void TowerMatchControllerWorld::AnimateCenterOnLocation(TowerCoordsFloorTile coords) {
    const TowerVec2 centre = TowerWorldCoords::GetCenterOfCoords(coords);
    camera.SetTargetCameraCenterTo(centre.x, centre.y, TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
}

// A building without a view has no position to travel to, so the request is dropped and no panel
// opens.
void TowerMatchControllerWorld::AnimateCenterOnMentionedBuilding(int buildingId, int tab) {
    const TowerWorldBuilding* view = FindBuildingView(buildingId);
    if (view == nullptr) {
        return;
    }
    // The camera returns its travel time, which sets the wait: a journey of 0.5 seconds opens the
    // panel after 0.75.
    const float seconds = camera.SetTargetCameraCenterTo(view->WorldX(), view->WorldY(),
                                                         TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
    // The panel opens once the camera is there; the wait goes with the world.
    engine.Routines().WaitSeconds(context.root.OwnerKey(), seconds + PANEL_AFTER_CENTRING_SECONDS,
                                  [this, buildingId, tab] {
                                      // The id is captured rather than a pointer, and looked up
                                      // again here, because the building may be gone by the time
                                      // the camera arrives.
                                      if (match.GetBuildingById(buildingId) != nullptr) {
                                          screen.ShowBuildingPanelForBuilding(buildingId, tab);
                                      }
                                  });
}
