#pragma once

class TowerGameManager;
class TowerSoundManager;
class TowerToastNoticePanel;
struct TowerQuestPrize;

// The quest shown in the notice panel: its goal, its progress and its prize, with its rejection (a
// first press arms it, a second confirms); the wait for the next quest; the prize once paid. The
// match screen's own quest panels take over the first two where the screen has them.
class TowerQuestNoticePanels {
  public:
    TowerQuestNoticePanels(TowerToastNoticePanel& panel, TowerGameManager& game, TowerSoundManager& sound);

    // The running quest's progress, or the wait for the next one when none runs.
    void ShowQuestPanelForIcon();
    void ShowProgress(bool isRejectArmed);
    void ShowWaiting();
    void ShowQuestFinishedPanel(const TowerQuestPrize& prize);

  private:
    TowerToastNoticePanel& panel;
    TowerGameManager& game;
    TowerSoundManager& sound;
};
