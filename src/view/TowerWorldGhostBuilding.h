#pragma once

#include <string>

#include "base/TowerCoordsFloorTile.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "engine/TowerColor.h"
#include "engine/TowerSceneHandle.h"

class TowerBuildingTemplate;
struct TowerWorldViewContext;

// The building being placed: its picture under the screen's centre, breathing between two
// transparencies, white where the match's placement check lets it stand and red where it refuses,
// with the arrows that move it a tile aside.
class TowerWorldGhostBuilding {
  public:
    static constexpr TowerColor COLOR_GHOST_VALID{255, 255, 255, 127};
    static constexpr TowerColor COLOR_GHOST_INVALID{255, 0, 0, 127};
    static constexpr float GHOST_ANIM_SPEED_FACTOR = 0.25f;
    static constexpr float GHOST_ANIM_ALPHA_MIN = 0.5f;
    static constexpr float GHOST_ANIM_ALPHA_MAX = 0.85f;
    static constexpr float ARROW_SIZE = 1.0f;

    explicit TowerWorldGhostBuilding(TowerWorldViewContext& context);

    // Shows the ghost of the type, or hides it for none.
    void SetType(TowerWorldViewContext& context, const TowerBuildingTemplate* buildingTemplate);
    // Under the tile at the screen's centre (the ghost's middle), breathing, and coloured by the
    // placement check when isJudged.
    void Update(TowerWorldViewContext& context, TowerCoordsFloorTile screenCentre, bool isJudged);
    void SetMoveButtonsShown(bool isShown) { isShowingMoveButtons = isShown; }

    bool IsVisible() const { return buildingTemplate != nullptr; }
    TowerCoordsFloorTile GetGhostBottomLeftLocation() const { return ghostBottomLeftCoords; }
    TowerGhostBuildInvalidReason InvalidReason() const { return invalidReason; }
    bool IsLocationValid() const { return invalidReason == TowerGhostBuildInvalidReason::OK_VALID; }
    float CurrentAlpha() const { return currentGhostAlpha; }
    TowerColor CurrentColor() const;
    TowerSceneHandle Handle() const { return ghost; }
    TowerSceneHandle MoveLeftButton() const { return arrowLeft; }
    TowerSceneHandle MoveRightButton() const { return arrowRight; }
    const std::string& SpriteName() const { return spriteName; }

  private:
    void Animate(float deltaSeconds);

    const TowerBuildingTemplate* buildingTemplate = nullptr;
    TowerSceneHandle ghost;
    TowerSceneHandle arrowLeft;
    TowerSceneHandle arrowRight;
    TowerCoordsFloorTile ghostBottomLeftCoords = TowerCoordsFloorTile::NULL_COORDS;
    TowerGhostBuildInvalidReason invalidReason = TowerGhostBuildInvalidReason::OK_VALID;
    bool currentGhostAnimDirectionUp = true;
    float currentGhostAlpha = GHOST_ANIM_ALPHA_MIN;
    bool isShowingMoveButtons = true;
    std::string spriteName;
};
