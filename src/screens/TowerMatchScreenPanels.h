#pragma once

#include <functional>
#include <memory>

#include "screens/ITowerMatchPanels.h"
#include "screens/TowerScreenServices.h"

class ITowerBuildingUnlockVideoOffer;
class TowerEngine;
class TowerMatchControllerUI;
class TowerMatchPanels;

// The match screen's quest, settings, rating, building-information, building-unlocked, double-tap
// and VIP panels joined to its interface: they show in the interface's modal container, the
// interface's menu, bars and back key open them, and an unlock short of gems opens its gem shop.
class TowerMatchScreenPanels {
  public:
    // Loads the panels' layouts into the engine's canvas. exitMatch saves the tower and opens the city.
    TowerMatchScreenPanels(TowerEngine& engine, TowerScreenServices services, TowerMatchControllerUI& ui,
                           std::function<void()> exitMatch,
                           ITowerBuildingUnlockVideoOffer* unlockVideo = nullptr);
    ~TowerMatchScreenPanels();
    TowerMatchScreenPanels(const TowerMatchScreenPanels&) = delete;
    TowerMatchScreenPanels& operator=(const TowerMatchScreenPanels&) = delete;

    // Every frame of the screen: the panels' periodic checks (a quest's prize, the rating request).
    void Update();

    ITowerMatchPanels& Panels();
    TowerMatchPanels& MatchPanels() { return *panels; }

  private:
    std::unique_ptr<TowerMatchPanels> panels;
};
