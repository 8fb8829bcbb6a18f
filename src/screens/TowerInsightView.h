#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/TowerSceneHandle.h"

class TowerCurrentMatch;
class TowerEngine;
class TowerMatchControllerWorld;
class TowerTranslationManager;
class TowerUiElement;

// The visitor insight on the match screen: a toggle colours every floor and every building by what
// its visitors went through over the last simulated day (the legend tells the colours), and while it
// is on, selecting a building lists its last visitors' outcomes in words. The colours follow the
// match once a second; nothing here changes the match.
class TowerInsightView {
  public:
    static constexpr std::string_view LAYOUT_NAME = "insight_view";
    static constexpr std::string_view TOGGLE_PATH = "InsightToggle";
    static constexpr std::string_view LEGEND_PATH = "InsightLegend";
    static constexpr std::string_view CARD_PATH = "InsightCard";
    static constexpr float REFRESH_SECONDS = 1.0f;
    // Over the buildings and stairs, under the people.
    static constexpr float FLOOR_WASH_Z = -0.121f;
    static constexpr float BUILDING_FRAME_Z = -0.125f;

    // The layout must be loaded in the engine's canvas.
    TowerInsightView(TowerEngine& engine, TowerCurrentMatch& match, TowerMatchControllerWorld& world,
                     TowerTranslationManager& texts);
    ~TowerInsightView();
    TowerInsightView(const TowerInsightView&) = delete;
    TowerInsightView& operator=(const TowerInsightView&) = delete;

    void SetOn(bool isOn);
    void Toggle() { SetOn(!isOn); }
    bool IsOn() const { return isOn; }
    // Every frame, with the interface's clock.
    void Update(float realNow);
    // The card of a building's last visitors; nothing for a building gone.
    void ShowCard(int buildingId);
    void HideCard();
    int CardBuildingId() const { return cardBuildingId; }
    // The card's report button: the building's days as charts.
    void SetOnShowReport(std::function<void(int buildingId)> hook) { onShowReport = std::move(hook); }

    // What is drawn, for the tests: the wash of a floor and the frame of a building (invalid handles
    // when there is none).
    TowerSceneHandle FloorWash(int floorIndex) const;
    TowerSceneHandle BuildingFrame(int buildingId) const;

  private:
    void Refresh();
    void HideOverlay();
    void FillLegend();

    TowerEngine& engine;
    TowerCurrentMatch& match;
    TowerMatchControllerWorld& world;
    TowerTranslationManager& texts;
    TowerUiElement& toggle;
    TowerUiElement& legend;
    TowerUiElement& card;
    TowerSceneHandle root;
    std::map<int, TowerSceneHandle> floorWashes;
    std::map<int, TowerSceneHandle> buildingFrames;
    bool isOn = false;
    float lastRefresh = -99.0f;
    int cardBuildingId = 0;
    // The selection the card last followed, so a new tap on a building opens its card.
    int lastSelectedBuildingId = 0;
    std::function<void(int)> onShowReport;
};
