#pragma once

#include <string_view>

#include "base/TowerSharedEnums.h"

class TowerConfigTextFiles;
class TowerTranslationManager;
class TowerUiElement;

// The city screen's panel of a locked tower: how to unlock it by building up the tower before it,
// and its price in gems to unlock it now.
class TowerCityTowerLockedPanel {
  public:
    static constexpr std::string_view PANEL_NAME = "PanelTowerLocked";
    static constexpr std::string_view UNLOCK_BUTTON_PATH = "ButtonUnlock";

    TowerCityTowerLockedPanel(TowerUiElement& panel, const TowerTranslationManager& texts,
                              const TowerConfigTextFiles& config)
        : panel(panel), texts(texts), config(config) {}

    // The slot's texts; canAfford dims nothing but marks the price when the gems are short.
    void Fill(TowerTowerSlot slot, int numRestarts, bool canAfford);

    TowerUiElement& Element() const { return panel; }

  private:
    TowerUiElement& panel;
    const TowerTranslationManager& texts;
    const TowerConfigTextFiles& config;
};
