#pragma once

#include <string>

#include "base/TowerSharedEnums.h"
#include "engine/TowerScreen.h"
#include "screens/TowerScreenServices.h"

// The game's home: one city at a time with its four tower slots, the player's gems, and the way
// into a tower. A tap on an unlocked slot opens its tower on the match screen.
class TowerCityScreenControllerUI final : public ITowerScreen {
  public:
    static constexpr int CITY_COUNT = 3;
    static constexpr int SLOTS_PER_CITY = 4;

    explicit TowerCityScreenControllerUI(TowerScreenServices services) : services(services) {}

    void Load(TowerEngine& engine) override;
    void Update(TowerEngine& engine, float deltaSeconds) override;

    int ShownCity() const { return shownCity; }

  private:
    void ShowCity(TowerEngine& engine, int city);
    void OpenSlot(TowerEngine& engine, TowerTowerSlot slot);

    TowerScreenServices services;
    // 1 to 3.
    int shownCity = 1;
};
