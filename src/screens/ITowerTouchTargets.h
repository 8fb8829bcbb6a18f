#pragma once

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerUIMatchScreenMode.h"
#include "engine/TowerVec2.h"
#include "view/TowerWorldButtonHits.h"

// What the touch input reaches on the match screen: the interface (its mode, its panels, whether a
// point is over it), the world's buttons and its tap handlers. The match screen implements it.
class ITowerTouchTargets {
  public:
    virtual ~ITowerTouchTargets() = default;

    // A match is open and playing (not on its start screen).
    virtual bool IsMatchLive() const = 0;
    virtual bool IsModalPanelShowing() const = 0;
    virtual bool IsPointerOverLayout(TowerVec2 screenPoint) const = 0;
    virtual TowerWorldButtonHits HitTestWorldButtons(TowerVec2 screenPoint) const = 0;
    virtual TowerUIMatchScreenMode CurrentScreenMode() const = 0;
    // The build bar's height as a share of the screen's (0 while it is not shown).
    virtual float BuildBarViewportHeight() const = 0;
    virtual bool IsTutorialRunning() const = 0;
    virtual void HideTutorialHand() = 0;

    virtual void HandleClickedButtonExpandFloor(bool isBottom) = 0;
    virtual void HandleClickedGhostBuildMoveLeft() = 0;
    virtual void HandleClickedGhostBuildMoveRight() = 0;
    virtual void HandleClickedFloorGoalRestartTower() = 0;
    virtual void HandleClickedFloorGoalUnlockNextTower() = 0;
    virtual void HandleSingleClickOnWorld(TowerCoordsFloorTile tile, bool isNearBottomBar) = 0;
    // A double tap or a long press.
    virtual void HandleDoubleClickOnWorld(TowerCoordsFloorTile tile) = 0;
};
