#pragma once

#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;

// Asks the player to rate the game: yes opens the game's page in the store (once and for all),
// later asks again some days on. Only its buttons close it.
class TowerPanelRateTheGame {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_rate_game";
    static constexpr std::string_view PANEL_NAME = "PanelRateGame";

    explicit TowerPanelRateTheGame(TowerMatchPanelContext& context);

    // Counts the request as asked now, then shows it.
    void Show();
    void HandleClickRateGameAccept();
    void HandleClickRateGameReject();

    TowerUiElement& Element() const { return panel; }

  private:
    TowerMatchPanelContext& context;
    TowerUiElement& panel;
};
