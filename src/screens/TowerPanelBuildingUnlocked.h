#pragma once

#include <functional>
#include <string>
#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;

// A building type just unlocked in the tower: its picture and name, and a button to what it does.
class TowerPanelBuildingUnlocked {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_building_unlocked";
    static constexpr std::string_view PANEL_NAME = "PanelBuildingUnlocked";

    // showInformation opens the building-information panel of the type as just unlocked.
    TowerPanelBuildingUnlocked(TowerMatchPanelContext& context,
                               std::function<void(const std::string&)> showInformation);

    // False, and nothing shown, for a type the tower does not know.
    bool Show(const std::string& buildingType);
    void HandleClickedUnlockedBuildingPanelButtonInfo();

    // The type shown, until its information is opened.
    const std::string& ShownBuildingType() const { return lastShownUnlockedBuildingPanelTemplate; }
    TowerUiElement& Element() const { return panel; }

  private:
    TowerMatchPanelContext& context;
    TowerUiElement& panel;
    std::function<void(const std::string&)> showInformation;
    std::string lastShownUnlockedBuildingPanelTemplate;
};
