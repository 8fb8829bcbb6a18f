#pragma once

struct TowerQuestPrize;

// The quest's panels as the notifications open them: the quest icon and the new-quest toast, and the
// prize of a finished quest when it is paid.
class ITowerQuestPanels {
  public:
    virtual ~ITowerQuestPanels() = default;
    // The running quest's progress, or the wait for the next one when none runs.
    virtual void ShowQuestPanelForIcon() = 0;
    virtual void ShowQuestFinishedPanel(const TowerQuestPrize& prize) = 0;
};
