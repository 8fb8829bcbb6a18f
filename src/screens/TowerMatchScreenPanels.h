#pragma once

#include <functional>
#include <memory>

#include "screens/ITowerMatchPanels.h"
#include "screens/TowerScreenServices.h"

class ITowerBuildingUnlockVideoOffer;
class TowerEngine;
class TowerMatchPanels;
class TowerModalPanelContainer;
class TowerPanelShopGemsUIScript;

// The match screen's modal side in one piece: the container over the world, the gem shop and the
// panels of ITowerMatchPanels, made over the screen's canvas once its own layout is in it.
class TowerMatchScreenPanels {
  public:
    // Loads the layouts into the engine's canvas and makes the container above what it holds.
    // exitMatch saves the tower and opens the city; onGemsChanged is told after a gem purchase.
    TowerMatchScreenPanels(TowerEngine& engine, TowerScreenServices services, std::function<void()> exitMatch,
                           std::function<void()> onGemsChanged,
                           ITowerBuildingUnlockVideoOffer* unlockVideo = nullptr);
    ~TowerMatchScreenPanels();
    TowerMatchScreenPanels(const TowerMatchScreenPanels&) = delete;
    TowerMatchScreenPanels& operator=(const TowerMatchScreenPanels&) = delete;

    // Every frame: the panels' periodic checks and the shop's offers.
    void Update();
    // The back key closes what shows; false when nothing showed, for the screen to handle it.
    bool HandleBackKey();
    // A panel shows: the world takes no taps.
    bool IsShowing() const;

    ITowerMatchPanels& Panels();
    TowerMatchPanels& MatchPanels() { return *panels; }
    TowerModalPanelContainer& Container() { return *container; }
    TowerPanelShopGemsUIScript& Shop() { return *shop; }

  private:
    std::unique_ptr<TowerModalPanelContainer> container;
    std::unique_ptr<TowerPanelShopGemsUIScript> shop;
    std::unique_ptr<TowerMatchPanels> panels;
};
