#pragma once

#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;
struct TowerMatchQuestState;

// The running quest: what to build, its prize, how far it has come (a pie and a mark per building
// asked for), and its reject button, which asks for a second press to confirm.
class TowerPanelQuestProgress {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_quest_progress";
    static constexpr std::string_view PANEL_NAME = "PanelQuestProgress";
    static constexpr std::string_view REJECT_BUTTON_PATH = "ButtonRejectCurrentQuest";
    // The layout's marks; a quest asking for more shows its pie alone.
    static constexpr int MAX_MARKS = 8;
    static constexpr float MARK_SIZE = 44.0f;
    static constexpr float MARK_GAP = 8.0f;
    // The panel's height with its reject button and without (the button is the last thing in it).
    static constexpr float HEIGHT_WITH_REJECT = 490.0f;
    static constexpr float HEIGHT_WITHOUT_REJECT = 416.0f;
    // The reject button shows once the match has created more quests than this.
    static constexpr int QUESTS_CREATED_BEFORE_REJECT = 10;

    explicit TowerPanelQuestProgress(TowerMatchPanelContext& context);

    // Fills the panel from the match's quest; nothing to fill without a running quest.
    void Fill(const TowerMatchQuestState& quests, bool isConfirmingReject);

    // The share of the pie that is done, 0 to 1: 0 for a quest that asks for nothing (such a quest
    // is refused at load, but a goal of 0 must never be divided by).
    static float ProgressShare(int done, int total);

    TowerUiElement& Element() const { return panel; }

  private:
    TowerMatchPanelContext& context;
    TowerUiElement& panel;
};
