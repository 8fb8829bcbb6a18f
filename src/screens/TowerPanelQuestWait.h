#pragma once

#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;

// No quest runs: how many minutes until the next one comes.
class TowerPanelQuestWait {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_quest_wait";
    static constexpr std::string_view PANEL_NAME = "PanelQuestWait";

    explicit TowerPanelQuestWait(TowerMatchPanelContext& context);

    // "{0}min" with the minutes left, from the open tower's quests.
    void Fill();

    TowerUiElement& Element() const { return panel; }

  private:
    TowerMatchPanelContext& context;
    TowerUiElement& panel;
};
