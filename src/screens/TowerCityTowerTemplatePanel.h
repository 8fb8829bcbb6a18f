#pragma once

#include <string_view>

#include "base/TowerSharedEnums.h"

class TowerTowerDefsRaw;
class TowerTranslationManager;
class TowerUiElement;

// The city screen's panel of a tower's template: its size, the time a visitor stays, its restarts
// and the bonuses it gives.
class TowerCityTowerTemplatePanel {
  public:
    static constexpr std::string_view PANEL_NAME = "PanelTowerTemplate";

    TowerCityTowerTemplatePanel(TowerUiElement& panel, const TowerTranslationManager& texts)
        : panel(panel), texts(texts) {}

    void Fill(TowerTowerSlot slot, const TowerTowerDefsRaw& towerDef, int numRestarts);

    TowerUiElement& Element() const { return panel; }

  private:
    TowerUiElement& panel;
    const TowerTranslationManager& texts;
};
