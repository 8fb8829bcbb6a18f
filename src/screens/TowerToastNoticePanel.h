#pragma once

#include <string_view>

#include "screens/TowerToastNoticeContent.h"

class TowerModalPanelContainer;
class TowerUiElement;

// The panel a notification icon opens in the screen's modal container: a prize received, an offer to
// take or leave, a request or a notice. One panel serves them all; each opening fills it anew.
class TowerToastNoticePanel {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_toast_notice";
    static constexpr std::string_view PANEL_NAME = "PanelToastNotice";
    // The money and gems lines side by side sit this far from the middle.
    static constexpr float PRIZE_LINE_OFFSET = 95.0f;
    static constexpr float BUTTON_PAIR_OFFSET = 115.0f;

    // Adds the panel to the container; the canvas must hold the layout "panel_toast_notice".
    explicit TowerToastNoticePanel(TowerModalPanelContainer& panels);

    void Show(TowerToastNoticeContent content);
    // After Show: the round frame of a building's picture in place of the pictogram, for the caller to
    // fill (TowerBuildingRoundIcon).
    TowerUiElement& ShowBuildingPicture();
    bool IsShowing() const;
    TowerUiElement& Element() const { return panel; }

  private:
    void HandlePrimary();
    void HandleSecondary();

    TowerModalPanelContainer& panels;
    TowerUiElement& panel;
    TowerToastNoticeContent shown;
};
