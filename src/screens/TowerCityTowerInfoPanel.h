#pragma once

#include <string_view>

#include "base/TowerSharedEnums.h"

class TowerTranslationManager;
class TowerUiElement;
struct TowerCityTowerInfoData;

// The city screen's summary of a saved tower: its name, floors, days, visitors, buildings, income,
// money, rating and restarts, the bonus its restarts give, and the restart button or what it takes
// to restart.
class TowerCityTowerInfoPanel {
  public:
    static constexpr std::string_view PANEL_NAME = "PanelTowerInfo";
    static constexpr std::string_view RESTART_BLOCK_PATH = "RestartBlock";
    static constexpr std::string_view RESTART_BUTTON_PATH = "RestartBlock/ButtonRestart";

    TowerCityTowerInfoPanel(TowerUiElement& panel, const TowerTranslationManager& texts)
        : panel(panel), texts(texts) {}

    void Fill(TowerTowerSlot slot, const TowerCityTowerInfoData& info, int numRestarts,
              bool isRestartAvailable);
    // "RESTART" on the first step, the confirmation on the second.
    void SetRestartButtonState(bool isFirstClick);

    TowerUiElement& Element() const { return panel; }
    TowerUiElement& RestartBlock() const;

  private:
    TowerUiElement& panel;
    const TowerTranslationManager& texts;
};
