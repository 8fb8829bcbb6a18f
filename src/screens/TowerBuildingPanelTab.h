#pragma once

class TowerBuildingBaseRaw;

// One tab of the building panel: it fills itself from the building every time the panel refreshes
// (twice a second), so every price, time and refusal on it is the match's of that moment.
class ITowerBuildingPanelTab {
  public:
    virtual ~ITowerBuildingPanelTab() = default;
    virtual void Fill(TowerBuildingBaseRaw& building) = 0;
    // The tab shows again: its confirming buttons go back to their first press.
    virtual void ResetConfirmations() {}
};
