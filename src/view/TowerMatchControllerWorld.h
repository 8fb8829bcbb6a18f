#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/TowerCoordsFloorTile.h"
#include "base/TowerSharedEnums.h"
#include "core/TowerActionResult.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "engine/TowerColor.h"
#include "engine/TowerSceneHandle.h"
#include "engine/TowerVec2.h"
#include "view/TowerBottomBarType.h"
#include "view/TowerWorldButtonHits.h"
#include "view/TowerWorldSprites.h"
#include "view/TowerWorldViewContext.h"

class TowerBuildingBaseRaw;
class TowerBuildingTemplate;
class TowerCurrentMatch;
class TowerEngine;
class TowerGameManager;
class TowerWorldBuilding;
class TowerWorldBuildingInfoOverlay;
class TowerWorldCharacter;
class TowerWorldConstructionCranes;
class TowerWorldElevatorCar;
class TowerWorldFloorDecorations;
class TowerWorldFloorGoals;
class TowerWorldGhostBuilding;
class ITowerAdsPresentation;
class TowerWorldNewFloorButtons;
class TowerWorldScenery;
class ITowerWorldCameraPort;
class ITowerWorldScreenPort;

// The world of the match screen. Every frame, while the match is live, it does the match's
// frame-start housekeeping, advances the clock, and keeps the drawn world in step with the
// simulation: one view per building, person and elevator car, found by id and dropped as soon as
// its model is gone; the floors' extras, the new-floor buttons, the cranes, the sky by the time of
// day. It owns the placement ghost and answers the taps the touch input hands it.
//
// The simulation is the truth: views read it and never change it, and nothing here keeps a pointer
// into it from one frame to the next. Decorative draws come from the cosmetic random source.
class TowerMatchControllerWorld {
  public:
    static constexpr float FLOOR_NUMBERS_SETTING_CHECK_SECONDS = 0.5f;
    static constexpr int DAY_LIGHT_EVERY_SIM_SECONDS = 5;
    static constexpr float PANEL_AFTER_CENTRING_SECONDS = 0.25f;

    TowerMatchControllerWorld(TowerEngine& engine, TowerGameManager& game, TowerCurrentMatch& match,
                              ITowerWorldScreenPort& screen, ITowerWorldCameraPort& camera);
    ~TowerMatchControllerWorld();
    TowerMatchControllerWorld(const TowerMatchControllerWorld&) = delete;
    TowerMatchControllerWorld& operator=(const TowerMatchControllerWorld&) = delete;

    // --- Every frame ---
    // Housekeeping, the clock, then the views (only while the match is live).
    void UpdateFrame();
    // After the camera has moved: the ghost, the sky's parallax, the buttons under the camera.
    void LateUpdateFrame();

    // --- The placement ghost (the build menu picks the type) ---
    // A type shows its ghost under the screen's centre; an empty type hides it.
    void SetGhostBuildingType(const std::string& buildingType);
    const std::string& SelectedGhostBuildingType() const { return selectedGhostBuildingType; }
    const std::string& LastValidSelectedGhostType() const { return lastValidSelectedGhostType; }
    bool IsGhostVisible() const;
    TowerCoordsFloorTile GetGhostBottomLeftLocation() const;
    // Why the ghost may not stand where it is now (OK_VALID when it may); judged in placement mode.
    TowerGhostBuildInvalidReason GetGhostInvalidReason() const;
    bool IsCurrentGhostPositionBuildable() const;
    // Places the ghost's building through the placement action; the refusal when it may not.
    TowerActionOutcome BuildGhostOnCurrentPositionIfPossible();
    void ShowHideButtonMoveGhost(bool isShown);

    // The tutorial's blink: tints the layer-0 building on the tile (a placeholder tile too) while it has
    // a view; white gives it back its own colours.
    void TintBuildingOnTile(TowerCoordsFloorTile tile, TowerColor color);

    // The adverts the billboards draw; without them they show their loading view.
    void SetBillboardAdverts(const ITowerAdsPresentation* adverts) { context.adverts = adverts; }

    // --- The grid under the camera ---
    TowerCoordsFloorTile GetScreenCenterCoords() const;

    // --- Taps (the touch input calls these) ---
    // isNearBottomBar: a tap just above the build bar does not leave placement.
    void HandleSingleClickOnWorld(TowerCoordsFloorTile tile, bool isNearBottomBar = false);
    void HandleDoubleClickOnWorld(TowerCoordsFloorTile tile);
    void HandleClickedButtonExpandFloor(bool isBottom);
    // Which of the world's buttons a screen point is on.
    TowerWorldButtonHits HitTestWorldButtons(TowerVec2 screenPoint) const;
    bool IsNextTowerBlockVisible() const;
    // The camera travels fast to the tile; or to the building, whose panel opens when it arrives.
    void AnimateCenterOnLocation(TowerCoordsFloorTile coords);
    void AnimateCenterOnMentionedBuilding(int buildingId, int tab);

    // --- What is drawn (for the screen's interface and the tests) ---
    const TowerWorldBuilding* FindBuildingView(int buildingId) const;
    const TowerWorldCharacter* FindCharacterView(int characterId) const;
    const TowerWorldElevatorCar* FindElevatorCarView(int elevatorBlockId, int carIndex) const;
    int BuildingViewCount() const { return static_cast<int>(buildingViews.size()); }
    int PersonViewCount() const { return static_cast<int>(personViews.size()); }
    int ElevatorCarViewCount() const { return static_cast<int>(carViews.size()); }
    const TowerWorldScenery& Scenery() const { return *scenery; }
    const TowerWorldFloorDecorations& FloorDecorations() const { return *floorDecorations; }
    const TowerWorldGhostBuilding& Ghost() const { return *ghost; }
    const TowerWorldBuildingInfoOverlay& SelectionOverlay() const { return *selectionOverlay; }
    const TowerWorldNewFloorButtons& NewFloorButtons() const { return *newFloorButtons; }
    const TowerWorldConstructionCranes& Cranes() const { return *cranes; }
    const TowerWorldFloorGoals& FloorGoals() const { return *floorGoals; }
    TowerCoordsFloorTile LastWorldClickPos() const { return lastWorldClickPos; }
    TowerBuildingLayerType LastWorldClickLayer() const { return lastWorldClickLayer; }

  private:
    void BeginViewFrame();
    void RemoveViewsOfGoneModels();
    void CreateViewsOfNewModels();
    void UpdateViews();
    void UpdateFloorExtras();
    void UpdateDayLight();
    void SelectBuilding(const TowerBuildingBaseRaw& building, TowerBottomBarType barType);
    void ClearSelection();

    TowerEngine& engine;
    TowerGameManager& game;
    TowerCurrentMatch& match;
    ITowerWorldScreenPort& screen;
    ITowerWorldCameraPort& camera;
    TowerWorldSprites sprites;
    TowerWorldViewContext context;
    std::unique_ptr<TowerWorldScenery> scenery;
    std::unique_ptr<TowerWorldFloorDecorations> floorDecorations;
    std::unique_ptr<TowerWorldNewFloorButtons> newFloorButtons;
    std::unique_ptr<TowerWorldConstructionCranes> cranes;
    std::unique_ptr<TowerWorldFloorGoals> floorGoals;
    std::unique_ptr<TowerWorldGhostBuilding> ghost;
    std::unique_ptr<TowerWorldBuildingInfoOverlay> selectionOverlay;
    // Views by the id of what they draw; ordered, so that every run walks them alike.
    std::map<int, std::unique_ptr<TowerWorldBuilding>> buildingViews;
    std::map<int, std::unique_ptr<TowerWorldCharacter>> personViews;
    std::map<std::pair<int, int>, std::unique_ptr<TowerWorldElevatorCar>> carViews;
    std::string selectedGhostBuildingType;
    const TowerBuildingTemplate* selectedGhostBuildingTemplate = nullptr;
    std::string lastValidSelectedGhostType;
    TowerCoordsFloorTile lastWorldClickPos = TowerCoordsFloorTile::NULL_COORDS;
    TowerBuildingLayerType lastWorldClickLayer = TowerBuildingLayerType::LAYER_1_STAIRS;
    int lastUpdateSkyTimeSimSecs = -99;
    float lastFloorNumbersCheckTime = -99.0f;
    bool wasCatchingUp = false;
};
