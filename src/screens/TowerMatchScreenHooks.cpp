/*
 * Routes what the world and the touch input ask of the match screen to the part that can answer:
 * the attached world and camera, the sound manager, the game, or callbacks installed by the
 * interface. Requests that open a bar or a panel are first written into local state and then
 * passed to the callback, so the last request stays readable when no callback is set. The screen
 * mode lives here and ties placement to the ghost: a ghost type switches placement on, and leaving
 * placement clears the ghost. Attach has to run before calls that need the world or camera have an
 * effect; until then they do nothing or return an empty answer.
 */
#include "screens/TowerMatchScreenHooks.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "engine/TowerEngine.h"
#include "screens/TowerMatchControllerCamera.h"
#include "services/TowerSoundManager.h"
#include "view/TowerMatchControllerWorld.h"

TowerMatchScreenHooks::TowerMatchScreenHooks(TowerEngine& towerEngine, TowerGameManager& towerGame,
                                             TowerSoundManager& soundManager)
    : engine(towerEngine), game(towerGame), sound(soundManager) {}

// Keeps plain pointers without taking ownership, so both objects must outlive their use through
// this one.
void TowerMatchScreenHooks::Attach(TowerMatchControllerWorld& towerWorld,
                                   TowerMatchControllerCamera& towerCamera) {
    world = &towerWorld;
    camera = &towerCamera;
}

void TowerMatchScreenHooks::SetScreenMode(TowerUIMatchScreenMode mode) {
    // Worked out before the mode is overwritten below; afterwards the old mode could no longer be
    // compared. Going from CREATE_BUILDING to CREATE_BUILDING does not count as leaving, so the
    // ghost stays.
    const bool isLeavingPlacement = currentScreenMode == TowerUIMatchScreenMode::CREATE_BUILDING &&
                                    mode != TowerUIMatchScreenMode::CREATE_BUILDING;
    const TowerUIMatchScreenMode previous = currentScreenMode;
    currentScreenMode = mode;
    if (isLeavingPlacement && world != nullptr) {
        // The new mode is already stored here, and OnGhostBuildingTypeChanged ignores an empty
        // type, so clearing the ghost cannot bring placement back.
        world->SetGhostBuildingType("");
    }
    // Runs last, once mode and ghost agree, and also when the mode is set to the value it already
    // had.
    if (onScreenModeChanged) {
        onScreenModeChanged(previous, mode);
    }
}

bool TowerMatchScreenHooks::IsHudMenuOpen() const {
    // Calling an empty std::function throws, so an unset query is tested first and reads as a
    // closed menu.
    return interfaceQueries.isHudMenuOpen && interfaceQueries.isHudMenuOpen();
}

void TowerMatchScreenHooks::CloseHudMenu() {
    if (interfaceQueries.closeHudMenu) {
        interfaceQueries.closeHudMenu();
    }
}

bool TowerMatchScreenHooks::IsModalPanelShowing() const {
    return interfaceQueries.isModalPanelShowing && interfaceQueries.isModalPanelShowing();
}

float TowerMatchScreenHooks::BuildBarViewportHeight() const {
    return interfaceQueries.buildBarViewportHeight ? interfaceQueries.buildBarViewportHeight() : 0.0f;
}

void TowerMatchScreenHooks::OnGhostBuildingTypeChanged(const std::string& buildingType) {
    // Writes the mode directly instead of through SetScreenMode, so onScreenModeChanged does not
    // run on this path.
    if (!buildingType.empty()) {
        currentScreenMode = TowerUIMatchScreenMode::CREATE_BUILDING;
    }
}

void TowerMatchScreenHooks::ShowGhostPlacementState(TowerGhostBuildInvalidReason reason,
                                                    const std::string& buildingType) {
    if (onGhostPlacementState) {
        onGhostPlacementState(reason, buildingType);
    }
}

void TowerMatchScreenHooks::ShowBottomBarType(TowerBottomBarType barType) {
    shownBottomBar = barType;
    if (onShowBottomBar) {
        onShowBottomBar(barType);
    }
}

void TowerMatchScreenHooks::HideSelectedBuildingAndBottomInfoPanel() {
    // Cleared before the callback, so code that reads ShownBottomBar from inside it already finds
    // no bar.
    shownBottomBar.reset();
    if (onHideBottomBar) {
        onHideBottomBar();
    }
}

void TowerMatchScreenHooks::ShowBuildingPanelForBuilding(int buildingId, int tab) {
    lastBuildingPanelRequested = buildingId;
    if (onShowBuildingPanel) {
        onShowBuildingPanel(buildingId, tab);
    }
}

void TowerMatchScreenHooks::PlaySoundElevatorCall() {
    sound.PlaySoundElevatorCall();
}

bool TowerMatchScreenHooks::IsMatchLive() const {
    const TowerCurrentMatch* match = game.CurrentMatch();
    return world != nullptr && match != nullptr && match->isMatchLive;
}

bool TowerMatchScreenHooks::IsPointerOverLayout(TowerVec2 screenPoint) const {
    return engine.Canvas().IsPointerOverLayout(screenPoint);
}

TowerWorldButtonHits TowerMatchScreenHooks::HitTestWorldButtons(TowerVec2 screenPoint) const {
    return world != nullptr ? world->HitTestWorldButtons(screenPoint) : TowerWorldButtonHits{};
}

bool TowerMatchScreenHooks::IsTutorialRunning() const {
    return game.Ports().tutorial.IsTutorialEnabled();
}

void TowerMatchScreenHooks::HandleClickedButtonExpandFloor(bool isBottom) {
    if (world != nullptr) {
        world->HandleClickedButtonExpandFloor(isBottom);
    }
}

// The ghost is moved through the camera: the target is the current centre shifted sideways, with
// the height unchanged. With the centre at x = 7.5, a move of -1 aims at 6.5.
void TowerMatchScreenHooks::MoveGhostBy(float tiles) {
    if (camera == nullptr) {
        return;
    }
    const TowerVec2 at = camera->CurrentCameraPosition();
    camera->SetTargetCameraCenterTo(at.x + tiles, at.y, TowerCameraMoveSpeed::CAMERA_SPEED_FAST);
}

void TowerMatchScreenHooks::HandleClickedGhostBuildMoveLeft() {
    MoveGhostBy(-1.0f);
}

void TowerMatchScreenHooks::HandleClickedGhostBuildMoveRight() {
    MoveGhostBy(1.0f);
}

void TowerMatchScreenHooks::HandleClickedFloorGoalRestartTower() {
    sound.PlaySoundButton();
    if (onLeaveToCity) {
        onLeaveToCity();
    }
}

void TowerMatchScreenHooks::HandleClickedFloorGoalUnlockNextTower() {
    // Tested before the sound, so a tap while the next tower's block is not visible stays silent
    // and does not leave the match.
    if (world == nullptr || !world->IsNextTowerBlockVisible()) {
        return;
    }
    sound.PlaySoundButton();
    if (onLeaveToCity) {
        onLeaveToCity();
    }
}

void TowerMatchScreenHooks::HandleSingleClickOnWorld(TowerCoordsFloorTile tile, bool isNearBottomBar) {
    if (world != nullptr) {
        world->HandleSingleClickOnWorld(tile, isNearBottomBar);
    }
}

void TowerMatchScreenHooks::HandleDoubleClickOnWorld(TowerCoordsFloorTile tile) {
    if (world != nullptr) {
        world->HandleDoubleClickOnWorld(tile);
    }
}
