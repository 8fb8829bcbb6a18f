#pragma once

#include "screens/TowerBuildingPanelTab.h"
#include "screens/TowerMatchUiContext.h"

class TowerUiElement;

// The report tab: the revenue per visitor (a billboard's advert income instead), and the last twelve
// days, the latest first: revenue, people inside on average and rating.
class TowerBuildingReportTab final : public ITowerBuildingPanelTab {
  public:
    static constexpr int ROWS = 12;

    TowerBuildingReportTab(const TowerMatchUiContext& context, TowerUiElement& body);
    void Fill(TowerBuildingBaseRaw& building) override;

  private:
    TowerMatchUiContext context;
    TowerUiElement& body;
};
