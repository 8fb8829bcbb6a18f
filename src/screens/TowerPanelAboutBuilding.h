#pragma once

#include <functional>
#include <string>
#include <string_view>

class ITowerBuildingUnlockVideoOffer;
class TowerBuildingTemplate;
class TowerCurrentMatch;
class TowerUiElement;
struct TowerMatchPanelContext;

// What a building type does: its picture, name and description, its capacity and income per
// visitor, what a new one costs and how long it takes; while the type is locked in this tower, how
// it unlocks and its unlock now for gems or, when cheap, for a video.
class TowerPanelAboutBuilding {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_about_building";
    static constexpr std::string_view PANEL_NAME = "PanelAboutBuilding";
    static constexpr std::string_view GEMS_BUTTON_PATH = "Locked/ButtonUnlockGems";
    static constexpr std::string_view VIDEO_BUTTON_PATH = "Locked/ButtonUnlockVideo";
    // The panel ends below what shows: the information of an unlocked type, or the unlock of a locked one.
    static constexpr float HEIGHT_UNLOCKED = 484.0f;
    static constexpr float HEIGHT_LOCKED = 530.0f;
    // The gem button makes room for the video button beside it.
    static constexpr float GEMS_BUTTON_X_BESIDE_VIDEO = -100.0f;

    // openGemShop opens the shop (an unlock short of gems); unlockVideo may be null: no video then.
    TowerPanelAboutBuilding(TowerMatchPanelContext& context, std::function<void()> openGemShop,
                            ITowerBuildingUnlockVideoOffer* unlockVideo);

    // False, and nothing shown, for a type the tower does not know.
    bool Show(const std::string& buildingType, bool isUnlockEvent);
    // Every second while it shows: whether a video is there, whether the gems suffice.
    void RefreshUnlockButtons();
    void HandleClickUnlockBuildingViaGemPurchase();
    void HandleClickUnlockBuildingViaWatchVideo();

    // How the type unlocks in the tower: a phrase, or nothing for a type without a rule.
    std::string HowToUnlockText(const TowerCurrentMatch& match, std::string_view buildingType) const;

    const std::string& ShownBuildingType() const { return lastShowingPanelAboutBuildingTemplate; }
    TowerUiElement& Element() const { return panel; }

  private:
    void FillDetails(const TowerCurrentMatch& match, const TowerBuildingTemplate& buildingTemplate);
    bool IsVideoOffered(const TowerCurrentMatch& match) const;

    TowerMatchPanelContext& context;
    TowerUiElement& panel;
    std::function<void()> openGemShop;
    ITowerBuildingUnlockVideoOffer* unlockVideo;
    std::string lastShowingPanelAboutBuildingTemplate;
};
