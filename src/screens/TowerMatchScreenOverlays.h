#pragma once

#include <memory>

#include "screens/TowerScreenServices.h"

class TowerCurrentMatch;
class TowerEngine;
class TowerHouseAdvertOverlay;
class TowerHouseBannerStrip;
class TowerMatchControllerCamera;
class TowerMatchControllerUI;
class TowerMatchControllerWorld;
class TowerMatchScreenHooks;
class TowerTutorialOverlay;

// What the match screen shows over its tower besides its own bars: the house banner strip at the top,
// the tutorial's panels and hand, and the game's full-screen adverts above everything; the billboards
// of the world draw their native adverts. Each part needs its service (the adverts, the tutorial);
// without it, it is left out.
class TowerMatchScreenOverlays {
  public:
    // Loads the parts' layouts and adds them on top of the canvas: made once the screen's own elements
    // and its world exist.
    TowerMatchScreenOverlays(TowerEngine& engine, const TowerScreenServices& services,
                             TowerMatchScreenHooks& hooks, TowerMatchControllerWorld& world,
                             TowerMatchControllerCamera& camera, TowerMatchControllerUI& ui);
    ~TowerMatchScreenOverlays();
    TowerMatchScreenOverlays(const TowerMatchScreenOverlays&) = delete;
    TowerMatchScreenOverlays& operator=(const TowerMatchScreenOverlays&) = delete;

    // Every frame, after the world's update.
    void Update(TowerEngine& engine, const TowerCurrentMatch& match);
    // The back key belongs to what shows over the screen (the tutorial's panels, a full-screen advert).
    bool HoldsBackKey() const;

    const TowerTutorialOverlay* Tutorial() const { return tutorial.get(); }

  private:
    std::unique_ptr<TowerHouseBannerStrip> banner;
    std::unique_ptr<TowerTutorialOverlay> tutorial;
    std::unique_ptr<TowerHouseAdvertOverlay> advert;
};
