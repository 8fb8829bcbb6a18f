#pragma once

#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;

// The HUD menu's VIPs: famous visitors are still on their way, and the panel says so.
class TowerPanelVip {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_vip";
    static constexpr std::string_view PANEL_NAME = "PanelVip";

    explicit TowerPanelVip(TowerMatchPanelContext& context);

    void Show();

    TowerUiElement& Element() const { return panel; }

  private:
    TowerMatchPanelContext& context;
    TowerUiElement& panel;
};
