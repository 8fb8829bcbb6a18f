#pragma once

#include <memory>

#include "engine/TowerScreen.h"
#include "screens/TowerScreenServices.h"

class TowerMatchControllerWorld;

// The screen of one open tower: the world drawn from the match, the top bar with money, gems, the
// simulated clock and day, and the way back to the city (which saves the tower first).
class TowerMatchScreen final : public ITowerScreen {
  public:
    explicit TowerMatchScreen(TowerScreenServices services);
    ~TowerMatchScreen() override;

    void Load(TowerEngine& engine) override;
    void Update(TowerEngine& engine, float deltaSeconds) override;

    // Saves the open tower at once and returns to the city screen.
    void LeaveToCity(TowerEngine& engine);

  private:
    void RefreshTopBar(TowerEngine& engine);

    TowerScreenServices services;
    std::unique_ptr<TowerMatchControllerWorld> world;
};
