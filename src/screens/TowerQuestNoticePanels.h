#pragma once

#include "screens/ITowerQuestPanels.h"

class TowerGameManager;
class TowerSoundManager;
class TowerToastNoticePanel;

// The quest shown in the notice panel: its goal, its progress and its prize, with its rejection (a
// first press arms it, a second confirms); the wait for the next quest; the prize once paid.
class TowerQuestNoticePanels final : public ITowerQuestPanels {
  public:
    TowerQuestNoticePanels(TowerToastNoticePanel& panel, TowerGameManager& game, TowerSoundManager& sound);

    void ShowQuestPanelForIcon() override;
    void ShowQuestFinishedPanel(const TowerQuestPrize& prize) override;

  private:
    void ShowProgress(bool isRejectArmed);
    void ShowWaiting();

    TowerToastNoticePanel& panel;
    TowerGameManager& game;
    TowerSoundManager& sound;
};
