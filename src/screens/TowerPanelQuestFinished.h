#pragma once

#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;
struct TowerMatchQuestData;

// The prize of a quest just completed: its goal, the gems and the money paid. Only its button
// closes it, so the prize is seen.
class TowerPanelQuestFinished {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_quest_finished";
    static constexpr std::string_view PANEL_NAME = "PanelQuestFinished";

    explicit TowerPanelQuestFinished(TowerMatchPanelContext& context);

    // Shows the quest that was paid.
    void Show(const TowerMatchQuestData& quest);

    TowerUiElement& Element() const { return panel; }

  private:
    TowerMatchPanelContext& context;
    TowerUiElement& panel;
};
