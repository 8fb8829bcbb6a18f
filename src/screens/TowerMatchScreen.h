#pragma once

#include <memory>

#include "engine/TowerScreen.h"
#include "screens/TowerScreenServices.h"

class TowerMatchControllerCamera;
class TowerMatchControllerTouch;
class TowerMatchControllerUI;
class TowerMatchControllerWorld;
class TowerMatchScreenHooks;
class TowerMatchScreenOverlays;
class TowerMatchScreenPanels;
class TowerMatchToastsUI;

// The screen of one open tower: the world drawn from the match with its camera and touch input, and
// over it the interface (TowerMatchControllerUI: bars, menus, panels). Leaving for the city saves the
// tower at once through the forced save point.
//
// Each frame: the back key, the touch's early pass, the world (the match's housekeeping, its clock,
// the views), the interface; late in the frame the pinch, wheel and pan, the camera, and what follows
// the camera.
class TowerMatchScreen final : public ITowerScreen {
  public:
    explicit TowerMatchScreen(TowerScreenServices services);
    ~TowerMatchScreen() override;

    void Load(TowerEngine& engine) override;
    void Update(TowerEngine& engine, float deltaSeconds) override;
    void LateUpdate(TowerEngine& engine, float deltaSeconds) override;

    // Saves the open tower at once and returns to the city screen.
    void LeaveToCity(TowerEngine& engine);

    // Nothing before Load, or when the tower could not be opened.
    TowerMatchControllerWorld* World() { return world.get(); }
    TowerMatchControllerCamera* Camera() { return camera.get(); }
    TowerMatchControllerTouch* Touch() { return touch.get(); }
    TowerMatchScreenHooks* Hooks() { return hooks.get(); }
    TowerMatchScreenOverlays* Overlays() { return overlays.get(); }
    TowerMatchControllerUI* Ui() { return ui.get(); }
    // The quest, settings, rating, building-information, double-tap and VIP panels.
    TowerMatchScreenPanels* Panels() { return panels.get(); }
    TowerMatchToastsUI* ToastsUI() { return toastsUI.get(); }

  private:
    TowerScreenServices services;
    std::unique_ptr<TowerMatchScreenHooks> hooks;
    std::unique_ptr<TowerMatchControllerCamera> camera;
    std::unique_ptr<TowerMatchControllerWorld> world;
    std::unique_ptr<TowerMatchControllerTouch> touch;
    std::unique_ptr<TowerMatchControllerUI> ui;
    std::unique_ptr<TowerMatchScreenPanels> panels;
    std::unique_ptr<TowerMatchToastsUI> toastsUI;
    // Over everything, so it goes first.
    std::unique_ptr<TowerMatchScreenOverlays> overlays;
    bool isPendingLeaveToCity = false;
};
