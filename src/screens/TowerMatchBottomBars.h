#pragma once

#include <functional>
#include <optional>

#include "screens/TowerMatchUiContext.h"
#include "view/TowerBottomBarType.h"

class TowerBuildingBaseRaw;
class TowerUiElement;

// The short bars of a tapped building at the bottom of the screen: its information (revenue, people,
// rating, stars; a billboard's advert income), the sale of stairs and escalators, a construction's
// progress, and a parking spot cars cannot reach. The bar reads the match's selection every time it
// refreshes, so a building gone meanwhile closes it.
class TowerMatchBottomBars {
  public:
    static constexpr float PARTIAL_TOTAL_SECONDS = 60.0f;
    static constexpr float LARGEST_UNIT_FROM_SECONDS = 180.0f;
    static constexpr int HELP_PANEL_NUM_CLICKS_TO_EXPLAIN_DOUBLE_CLICK = 7;

    struct Actions {
        // The building panel of a building, on a tab (0 for the default one).
        std::function<void(int buildingId, int tab)> onOpenPanel;
        // Before a bar shows: the screen returns to playing.
        std::function<void()> onBeforeShow;
    };

    TowerMatchBottomBars(const TowerMatchUiContext& context, Actions actions);

    // The lesson of the double tap: a player who never opened a panel that way is shown it at every
    // seventh press of the information button instead of the panel.
    void SetOnExplainDoubleTap(std::function<void()> action) { onExplainDoubleTap = std::move(action); }

    void Show(TowerBottomBarType type);
    void HideAll();
    bool IsAnyShown() const;
    std::optional<TowerBottomBarType> Shown() const { return shown; }
    // Every second: the information bar; every half second: the construction bar.
    void RefreshEverySecond();
    void RefreshEveryHalfSecond();

  private:
    TowerBuildingBaseRaw* Selected() const;
    TowerUiElement& Bar(TowerBottomBarType type) const;
    void FillHeader(TowerUiElement& bar, const TowerBuildingBaseRaw& building) const;
    void RefreshInfoBar(const TowerBuildingBaseRaw& building);
    void RefreshBillboard(TowerUiElement& bar);
    void RefreshConstructionBar(const TowerBuildingBaseRaw& building);
    void ClearSelection();
    void HandleClickedDelete();
    void HandleClickedInfo();
    void HandleClickedInfoOfInfoBar();

    TowerMatchUiContext context;
    Actions actions;
    std::function<void()> onExplainDoubleTap;
    TowerUiElement& info;
    TowerUiElement& deleteBar;
    TowerUiElement& construction;
    TowerUiElement& parking;
    std::optional<TowerBottomBarType> shown;
};
