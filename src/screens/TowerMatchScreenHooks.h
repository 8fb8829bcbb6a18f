#pragma once

#include <functional>
#include <optional>
#include <string>

#include "screens/ITowerTouchTargets.h"
#include "view/ITowerWorldScreenPort.h"

class TowerEngine;
class TowerGameManager;
class TowerMatchControllerCamera;
class TowerMatchControllerWorld;
class TowerSoundManager;

// The match screen's side of the world and of the touch input: the screen's mode, what a tap on
// the world opens, and the buttons of the world. The interface's panels and bars plug in through
// the hooks below; without them the screen keeps the selection outline and remembers what a tap
// asked for.
class TowerMatchScreenHooks final : public ITowerWorldScreenPort, public ITowerTouchTargets {
  public:
    TowerMatchScreenHooks(TowerEngine& engine, TowerGameManager& game, TowerSoundManager& sound);

    // The world and camera this screen shows; set once they exist.
    void Attach(TowerMatchControllerWorld& world, TowerMatchControllerCamera& camera);

    // --- Hooks for the interface ---
    // A double tap or long press on a building (or a centring that asks for it): its panel.
    void SetOnShowBuildingPanel(std::function<void(int buildingId, int tab)> hook) {
        onShowBuildingPanel = std::move(hook);
    }
    void SetOnShowBottomBar(std::function<void(TowerBottomBarType)> hook) {
        onShowBottomBar = std::move(hook);
    }
    void SetOnHideBottomBar(std::function<void()> hook) { onHideBottomBar = std::move(hook); }
    // The ghost's placement state, every frame of placement (the build bar's button and reason).
    void SetOnGhostPlacementState(
        std::function<void(TowerGhostBuildInvalidReason, const std::string&)> hook) {
        onGhostPlacementState = std::move(hook);
    }
    // The restart sign and the next-tower sign: by default the tower is saved and the city opens.
    void SetOnLeaveToCity(std::function<void()> hook) { onLeaveToCity = std::move(hook); }
    // Drags and taps on the world while the tutorial runs hide its hand.
    void SetOnHideTutorialHand(std::function<void()> hook) { onHideTutorialHand = std::move(hook); }
    // The mode changed (from, to): the interface shows the bars of the new mode.
    void SetOnScreenModeChanged(std::function<void(TowerUIMatchScreenMode, TowerUIMatchScreenMode)> hook) {
        onScreenModeChanged = std::move(hook);
    }
    // What the interface shows, asked when the world or the touch input needs it.
    struct InterfaceQueries {
        std::function<bool()> isModalPanelShowing;
        std::function<bool()> isHudMenuOpen;
        std::function<void()> closeHudMenu;
        std::function<float()> buildBarViewportHeight;
    };
    void SetInterfaceQueries(InterfaceQueries queries) { interfaceQueries = std::move(queries); }

    // What the last taps asked for, until the panels exist to show it.
    int LastBuildingPanelRequested() const { return lastBuildingPanelRequested; }
    std::optional<TowerBottomBarType> ShownBottomBar() const { return shownBottomBar; }

    // --- ITowerWorldScreenPort ---
    TowerUIMatchScreenMode CurrentScreenMode() const override { return currentScreenMode; }
    // Leaving placement drops the ghost.
    void SetScreenMode(TowerUIMatchScreenMode mode) override;
    void OnGhostBuildingTypeChanged(const std::string& buildingType) override;
    void ShowGhostPlacementState(TowerGhostBuildInvalidReason reason,
                                 const std::string& buildingType) override;
    bool IsHudMenuOpen() const override;
    void CloseHudMenu() override;
    void ShowBottomBarType(TowerBottomBarType barType) override;
    void HideSelectedBuildingAndBottomInfoPanel() override;
    void ShowBuildingPanelForBuilding(int buildingId, int tab) override;
    void PlaySoundElevatorCall() override;

    // --- ITowerTouchTargets ---
    bool IsMatchLive() const override;
    bool IsModalPanelShowing() const override;
    bool IsPointerOverLayout(TowerVec2 screenPoint) const override;
    TowerWorldButtonHits HitTestWorldButtons(TowerVec2 screenPoint) const override;
    float BuildBarViewportHeight() const override;
    bool IsTutorialRunning() const override;
    void HideTutorialHand() override {
        if (onHideTutorialHand) {
            onHideTutorialHand();
        }
    }
    void HandleClickedButtonExpandFloor(bool isBottom) override;
    void HandleClickedGhostBuildMoveLeft() override;
    void HandleClickedGhostBuildMoveRight() override;
    void HandleClickedFloorGoalRestartTower() override;
    void HandleClickedFloorGoalUnlockNextTower() override;
    void HandleSingleClickOnWorld(TowerCoordsFloorTile tile, bool isNearBottomBar) override;
    void HandleDoubleClickOnWorld(TowerCoordsFloorTile tile) override;

  private:
    void MoveGhostBy(float tiles);

    TowerEngine& engine;
    TowerGameManager& game;
    TowerSoundManager& sound;
    TowerMatchControllerWorld* world = nullptr;
    TowerMatchControllerCamera* camera = nullptr;
    TowerUIMatchScreenMode currentScreenMode = TowerUIMatchScreenMode::REGULAR_MATCH;
    InterfaceQueries interfaceQueries;
    std::function<void(TowerUIMatchScreenMode, TowerUIMatchScreenMode)> onScreenModeChanged;
    int lastBuildingPanelRequested = 0;
    std::optional<TowerBottomBarType> shownBottomBar;
    std::function<void(int, int)> onShowBuildingPanel;
    std::function<void(TowerBottomBarType)> onShowBottomBar;
    std::function<void()> onHideBottomBar;
    std::function<void(TowerGhostBuildInvalidReason, const std::string&)> onGhostPlacementState;
    std::function<void()> onLeaveToCity;
    std::function<void()> onHideTutorialHand;
};
